#!/usr/bin/env bash
# Minimised by the window manager and restored, Form1 is back and counting.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
xdotool windowminimize --sync "$form1"
# The window manager sets the state after it has unmapped the window, which is all --sync waits for.
iconic() { xprop -id "$1" WM_STATE | grep -q Iconic; }
wait_until 10 iconic "$form1" || fail "Form1 was not minimised"
activate "$form1"
wait_until 20 has_window_named "Tikomer:" || fail "Form1 was not restored"
display_counts || fail "the display does not count after a restore"
