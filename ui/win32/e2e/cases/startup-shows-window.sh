#!/usr/bin/env bash
# Started, the program shows Tikomer: with one taskbar entry, its own, and docks its icon.
#
#   startup-shows-window.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../case-lib.sh"
case_begin "$1" "$2" startup-shows-window

start_program
wait_until 60 has_window_named 'Tikomer:' || fail "Tikomer: did not appear"
wait_until 10 entry_listed || fail "no taskbar entry"
wait_until 10 icon_docked || fail "the icon did not dock"
[ "$(taskbar_entries)" = Tikomer ] || fail "entries other than Tikomer: $(taskbar_entries | tr '\n' ,)"
sleep 1.2
shoot 'Tikomer:' win32-main.png
echo "$case_name: passed"
