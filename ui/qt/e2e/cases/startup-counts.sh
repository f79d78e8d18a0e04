#!/usr/bin/env bash
# Started on a desktop with a notification area: Form1 comes up in the window list with the
# program's class, its icon docks, the display counts; "Konec" ends it with 0 and leaves nothing.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
xprop -id "$form1" WM_CLASS | grep -q '"Tikomer"' || fail "window class is not Tikomer"
wait_until 20 in_client_list "$form1" || fail "Form1 is not in the window list"
display_counts || fail "the display does not count"
shot 01-start

click_control "Tikomer:" "push button" Konec
expect_exit 0
wait_until 20 no_program_window || fail "a window or the tray icon was left behind"
