#!/usr/bin/env bash
# No notification area: the Application Error box, and exit status 1 when the user closes it or
# when SIGTERM ends it.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start --no-tray
start_program --no-a11y
wait_until 30 has_window_named "Application Error" || fail "no Application Error box"
shot 08-application-error
press "$(window_named "Application Error")" Return
expect_exit 1

start_program --no-a11y
wait_until 30 has_window_named "Application Error" || fail "no Application Error box"
kill -TERM "$app_pid"
expect_exit 1
wait_until 20 no_program_window || fail "SIGTERM left the Application Error box behind"
