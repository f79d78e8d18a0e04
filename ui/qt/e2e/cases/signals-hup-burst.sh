#!/usr/bin/env bash
# A burst of quit signals: every one leads to the same orderly end.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
start_program --no-a11y
wait_until 30 icon_docked || fail "the tray icon did not dock"
# SIGHUP without a pause, from the first until the process is gone (at most 100 000).
for _ in $(seq 100000); do
  kill -HUP "$app_pid" 2>/dev/null || break
done
expect_exit 0
wait_until 20 no_program_window || fail "the tray icon was left behind after the burst"
