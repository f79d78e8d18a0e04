#!/usr/bin/env bash
# SIGTERM before the windows exist, while the display is slow to answer: exit 0, nothing left.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

has_socket() { find "/proc/$1/fd" -lname 'socket:*' 2>/dev/null | grep -q .; }

desktop_start
# A notification area that has shown it is ready: a program's icon docked in it.
start_program --no-a11y
wait_until 30 icon_docked || fail "the tray icon did not dock"
kill -TERM "$app_pid"
expect_exit 0
wait_until 20 no_program_window || fail "the first program's windows stayed"

display_freeze
start_program --no-a11y
# Past the loader, in the program's own start-up: it has a socket open.
wait_until 30 has_socket "$app_pid" || fail "the program did not start"
kill -TERM "$app_pid"
display_thaw
expect_exit 0
wait_until 20 no_program_window || fail "a window or the tray icon was left behind"
