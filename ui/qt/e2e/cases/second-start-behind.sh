#!/usr/bin/env bash
# Started again while Form1 is shown behind another window: Form1 comes to the front, active.
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../second-start-lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
click_control "Tikomer:" "push button" "Upozorňování"
wait_until 5 has_window_named "Upozorňování" || fail "Upozorňování did not open"
form2=$(window_named "Upozorňování")
wait_until 5 is_active "$form2" || fail "Upozorňování is not active"
second_start
wait_until 5 is_active "$form1" || fail "the second start left Form1 inactive"
[ "$(form1_windows)" -eq 1 ] || fail "$(form1_windows) main windows, expected 1"
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) tray icons, expected 1"
click_control "Tikomer:" "push button" Konec
expect_exit 0
