#!/usr/bin/env bash
# Five times "Tray" and back through the icon: each time Form1 leaves the screen and the task list,
# and comes back exactly where the user had moved it, frame and client area, active.
source "$(dirname "$0")/lib.sh"
desktop_case "$@"

drag "$form1" 400 300
placed=$(client_origin "$form1")
framed=$(frame_origin "$form1")
[ "$placed" = "400 300" ] || fail "Form1 could not be moved: at $placed"
shot 01-moved
for cycle in 1 2 3 4 5; do
  click_control "Tikomer:" "push button" Tray
  wait_until 5 not_in_client_list "$form1" || fail "cycle $cycle: Tray left Form1 in the window list"
  is_unmapped "$form1" || fail "cycle $cycle: Tray left Form1 on screen"
  activate_icon
  wait_until 5 in_client_list "$form1" || fail "cycle $cycle: the icon did not bring Form1 back"
  wait_until 5 is_active "$form1" || fail "cycle $cycle: Form1 came back inactive"
  [ "$(client_origin "$form1")" = "$placed" ] ||
    fail "cycle $cycle: Form1 came back at $(client_origin "$form1"), not at $placed"
  [ "$(frame_origin "$form1")" = "$framed" ] ||
    fail "cycle $cycle: Form1's frame came back at $(frame_origin "$form1"), not at $framed"
done
shot 02-back
click_control "Tikomer:" "push button" Konec
expect_exit 0
