#!/usr/bin/env bash
# "Konec" ends the program with status 0 and takes its icon along.
#
#   startup-konec.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../case-lib.sh"
case_begin "$1" "$2" startup-konec

start_shown
click_control TForm1 Konec
expect_clean_exit "after Konec"
echo "$case_name: passed"
