#!/usr/bin/env bash
# After the running program was killed, a start runs normally: Tikomer: and the icon come, the
# program keeps running, and "Konec" ends it with 0.
#
#   second-start-after-kill.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../case-lib.sh"
case_begin "$1" "$2" second-start-after-kill

start_shown
kill_program
wait "$program_pid" 2>/dev/null || true
wait_until 10 no_window_named 'Tikomer:' || fail "the killed program's window stayed"
start_program
wait_until 15 has_window_named 'Tikomer:' || fail "a start after the kill showed no Tikomer:"
wait_until 10 icon_docked || fail "a start after the kill has no icon"
sleep 1
running "$program_pid" || fail "a start after the kill ended"
click_control TForm1 Konec
expect_clean_exit "after Konec"
echo "$case_name: passed"
