#!/usr/bin/env bash
# The running program killed: a new start runs normally and takes the later starts in its turn.
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../second-start-lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
wait_until 5 no_program_window || fail "the killed program's windows stayed"
start_program
wait_for_form1
sleep 0.5
running "$app_pid" || fail "a start after the crash ended"
click_control "Tikomer:" "push button" Tray
wait_until 5 is_unmapped "$form1" || fail "Tray left Form1 on screen"
second_start
wait_until 5 is_viewable "$form1" || fail "the start after the crash took no second start"
click_control "Tikomer:" "push button" Konec
expect_exit 0
