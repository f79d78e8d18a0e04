#!/usr/bin/env bash
# Two starts at once: exactly one program runs, with one main window and one icon; the other
# ends with 0.
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../second-start-lib.sh"
e2e_case "$@"

desktop_start
start_program
one=$app_pid
start_program
other=$app_pid
wait_for_form1_window
wait_until 10 bash -c "! kill -0 $one 2>/dev/null || ! kill -0 $other 2>/dev/null" ||
  fail "both starts run"
if running "$one"; then survivor=$one loser=$other; else survivor=$other loser=$one; fi
expect_exit 0 "$loser"
sleep 0.5
running "$survivor" || fail "no program runs"
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) tray icons, expected 1"
[ "$(form1_windows)" -eq 1 ] || fail "$(form1_windows) main windows, expected 1"
app_pid=$survivor
click_control "Tikomer:" "push button" Konec
expect_exit 0 "$survivor"
