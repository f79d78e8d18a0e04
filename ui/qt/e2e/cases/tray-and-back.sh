#!/usr/bin/env bash
# "Tray" takes Form1 off the screen and out of the window list and leaves the icon; the icon
# brings it back where the user had moved it, without the settings, and counting again.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
# Moved by the user, Form1 comes back where it was, not where the window manager would put it.
drag "$form1" 300 300
shown_at=$(position "$form1")
click_control "Tikomer:" "push button" Tray
wait_until 20 not_in_client_list "$form1" || fail "Tray left Form1 in the window list"
is_unmapped "$form1" || fail "Tray left Form1 on screen"
icon_docked || fail "the tray icon went with the window"
shot 02-tray

click_tray_icon
wait_until 20 in_client_list "$form1" || fail "the tray icon did not bring Form1 back"
wait_until 20 has_window_named "Tikomer:" || fail "Form1 is not visible again"
wait_until 10 at_position "$form1" "$shown_at" || fail "Form1 came back elsewhere: $(position "$form1")"
if has_window_named "Upozorňování"; then fail "Form2 came back with Form1"; fi
# Nothing ticked in the tray; back on screen, the display counts again.
display_counts || fail "the display does not count after the tray"
