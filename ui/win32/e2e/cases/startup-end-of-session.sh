#!/usr/bin/env bash
# The end of the session ends the program with status 0 and takes its icon along.
#
#   startup-end-of-session.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../case-lib.sh"
case_begin "$1" "$2" startup-end-of-session

start_shown
"$WINE" wineboot --end-session </dev/null >/dev/null 2>&1 &
case_pids+=($!)
expect_clean_exit "at the end of the session"
echo "$case_name: passed"
