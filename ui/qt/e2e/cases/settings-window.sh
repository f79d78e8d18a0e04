#!/usr/bin/env bash
# "Upozorňování" opens the settings as a tool window that belongs to the program: no entry of its
# own in a task bar.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
click_control "Tikomer:" "push button" "Upozorňování"
wait_until 20 has_window_named "Upozorňování" || fail "Upozorňování did not open"
form2=$(window_named "Upozorňování")
xprop -id "$form2" _NET_WM_WINDOW_TYPE | grep -q UTILITY || fail "Form2 is not a tool window"
xprop -id "$form2" WM_TRANSIENT_FOR | grep -q 'window id' || fail "Form2 would get its own entry"
shot 03-settings
