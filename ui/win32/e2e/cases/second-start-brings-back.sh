#!/usr/bin/env bash
# Started again while it runs in the tray, the program brings the running one's Tikomer: back,
# active, without Upozorňování, and ends with 0, leaving one icon and one main window.
#
#   second-start-brings-back.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../case-lib.sh"
case_begin "$1" "$2" second-start-brings-back

start_shown
first=$program_pid
click_control TForm1 Tray
wait_until 10 no_window_named 'Tikomer:' || fail "Tray left Tikomer: on screen"

start_program
expect_success "$program_pid" "the second start"
wait_until 10 has_window_named 'Tikomer:' || fail "the second start did not bring Tikomer: back"
form1_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(window_named 'Tikomer:')" ]; }
wait_until 5 form1_active || fail "Tikomer: came back but is not the active window"
running "$first" || fail "the first program ended"
no_window_named 'Upozorňování' || fail "Upozorňování came back with Tikomer:"
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) icons, expected 1"
[ "$(xdotool search --onlyvisible --name '^Tikomer:$' | wc -l)" -eq 1 ] || fail "two main windows"
import -window root "$shots/win32-second-start.png"
echo "$case_name: passed"
