#!/usr/bin/env bash
# A box gives activation back to the window that had it: X = 0 typed in the settings brings the
# error box at once, and its OK makes the settings the active window again.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
click_control "Tikomer:" "push button" "Upozorňování"
wait_until 20 has_window_named "Upozorňování" || fail "Upozorňování did not open"
form2=$(window_named "Upozorňování")
click_control "Upozorňování" "check box" "Upozorňovat"
click_control "Upozorňování" text "X ="
xdotool key ctrl+a 0
wait_until 20 has_window_named "Error" || fail "no error box for X = 0"
press "$(window_named "Error")" Return
wait_until 20 is_active "$form2" ||
  fail "the box gave activation to $(xdotool getactivewindow), not the settings"
