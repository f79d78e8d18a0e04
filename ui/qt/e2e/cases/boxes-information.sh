#!/usr/bin/env bash
# Notifications on with X = 1 seconds: the Information box comes at once, in the middle of the
# screen; Esc closes it and the next one comes a second later.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
click_control "Tikomer:" "push button" "Upozorňování"
wait_until 20 has_window_named "Upozorňování" || fail "Upozorňování did not open"
click_control "Upozorňování" "check box" "Upozorňovat"
sleep 0.2
shot 04-checked
click_control "Upozorňování" "radio button" "X sekund" # X stays 1
wait_until 20 has_window_named "Information" || fail "no Information box with X = 1 seconds"
shot 05-information
read -r centre_x _ < <(window_centre "$(window_named "Information")")
[ "$centre_x" -ge 600 ] && [ "$centre_x" -le 680 ] || fail "the box is not centred ($centre_x)"
close_box Information Escape || fail "Esc did not close the box"
wait_until 10 has_window_named "Information" || fail "no box a second later"
