#!/usr/bin/env bash
# SIGTERM while Form1 is in the tray ends the program with 0 and takes the icon with it.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
click_control "Tikomer:" "push button" Tray
wait_until 20 not_in_client_list "$form1" || fail "Tray left Form1 in the window list"
kill -TERM "$app_pid"
expect_exit 0
wait_until 20 no_program_window || fail "the tray icon was left behind after SIGTERM"
