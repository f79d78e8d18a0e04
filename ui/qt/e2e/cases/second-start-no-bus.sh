#!/usr/bin/env bash
# With no session bus the program is still one per display, through a lock file and a named pipe
# in the runtime folder: a second start brings Form1 back from the tray and ends with 0; two starts
# at once leave one; after a crash, which leaves the pipe behind, a start runs normally and takes
# the later starts. No accessibility bus either: controls are clicked at their places.
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../second-start-lib.sh"
e2e_case "$@"

tray_button() { click_client "$form1" 183 90 117 79; }
quit_button() { click_client "$form1" 183 90 157 79; }

desktop_start
start_without_bus
wait_for_form1_window
first=$app_pid
tray_button
wait_until 5 is_unmapped "$form1" || fail "Tray left Form1 on screen"
second_start "$no_bus"
wait_until 5 is_viewable "$form1" || fail "the second start did not bring Form1 back"
wait_until 5 is_active "$form1" || fail "Form1 came back but is not the active window"
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) tray icons, expected 1"

kill -KILL "$first"
wait "$first" 2>/dev/null || true
wait_until 5 no_program_window || fail "the killed program's windows stayed"
ls "$XDG_RUNTIME_DIR"/tikomer-*.pipe >/dev/null 2>&1 || fail "no pipe left behind to test with"
start_without_bus
one=$app_pid
start_without_bus
other=$app_pid
wait_for_form1_window
wait_until 10 bash -c "! kill -0 $one 2>/dev/null || ! kill -0 $other 2>/dev/null" ||
  fail "both starts run"
if running "$one"; then survivor=$one loser=$other; else survivor=$other loser=$one; fi
expect_exit 0 "$loser"
[ "$(form1_windows)" -eq 1 ] || fail "$(form1_windows) main windows, expected 1"
app_pid=$survivor
tray_button
wait_until 5 is_unmapped "$form1" || fail "Tray left Form1 on screen"
second_start "$no_bus"
wait_until 5 is_viewable "$form1" || fail "the start after the crash took no second start"
quit_button
expect_exit 0
