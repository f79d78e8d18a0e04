#!/usr/bin/env bash
# Started again while Form1 is in the tray: the second start ends with 0 and Form1 is back, shown
# and active, without the settings, and the first program still runs with its one icon.
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../second-start-lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
first=$app_pid
click_control "Tikomer:" "push button" "Upozorňování"
wait_until 5 has_window_named "Upozorňování" || fail "Upozorňování did not open"
click_control "Tikomer:" "push button" Tray
wait_until 5 is_unmapped "$form1" || fail "Tray left Form1 on screen"
second_start
wait_until 5 is_viewable "$form1" || fail "the second start did not bring Form1 back"
wait_until 5 is_active "$form1" || fail "Form1 came back but is not the active window"
running "$first" || fail "the first program ended"
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) tray icons, expected 1"
if has_window_named "Upozorňování"; then fail "Upozorňování came back with Form1"; fi
shot second-start-hidden
click_control "Tikomer:" "push button" Konec
expect_exit 0
