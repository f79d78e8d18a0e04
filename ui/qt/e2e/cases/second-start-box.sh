#!/usr/bin/env bash
# Started again while a notification box is open: with Form1 shown, which the box disabled, the
# box comes to the front, active; with Form1 in the tray, Form1 comes back, active and usable.
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../second-start-lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
click_control "Tikomer:" "push button" "Upozorňování"
wait_until 5 has_window_named "Upozorňování" || fail "Upozorňování did not open"
# X = 1 minutes: a box at once, the next at the minute's end. Chosen early in a minute, so that
# the steps with the first box are done before the next one comes.
early_in_minute() { (($(cut -d. -f1 /proc/uptime) % 60 < 5)); }
wait_until 60 early_in_minute || fail "the uptime's seconds never came round to the minute's start"
click_control "Upozorňování" "check box" "Upozorňovat"
click_control "Upozorňování" "radio button" "X minut"
wait_until 5 has_window_named "Information" || fail "no Information box"
box=$(window_named "Information")
# Another program's window in front, active.
xmessage -geometry +0+0 "another program" &
E2E_PIDS+=($!)
wait_until 5 has_window_named xmessage || fail "xmessage did not appear"
other=$(window_named xmessage)
xdotool windowactivate "$other" 2>/dev/null || true
wait_until 5 is_active "$other" || fail "the other program's window is not active"
second_start
wait_until 5 is_active "$box" || fail "the second start did not bring the box to the front"
is_viewable "$form1" || fail "Form1 left the screen"
shot second-start-box-shown

close_box Information Escape || fail "Esc did not close the box"
wait_until 5 is_enabled "Tikomer:" "push button" Tray || fail "Form1 stayed disabled after the box"
click_control "Tikomer:" "push button" Tray
wait_until 5 is_unmapped "$form1" || fail "Tray left Form1 on screen"
# The next box comes in the tray, within the minute.
wait_until 65 has_window_named "Information" || fail "no box in the tray"
second_start
wait_until 5 is_viewable "$form1" || fail "the second start did not bring Form1 back"
wait_until 5 is_active "$form1" || fail "Form1 came back during the box but is not active"
click_control "Tikomer:" "push button" "Upozorňování"
wait_until 5 has_window_named "Upozorňování" || fail "Form1 is not usable during the box"
shot second-start-box-tray
