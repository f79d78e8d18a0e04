#!/usr/bin/env bash
# "Tray" pressed through the accessibility bus and, at once, the icon's activation, five times:
# each time Form1 is back active, with the keyboard focus on its control.
source "$(dirname "$0")/lib.sh"
desktop_case "$@"

for cycle in 1 2 3 4 5; do
  press_control "Tikomer:" "push button" Tray
  activate_icon
  wait_until 5 in_client_list "$form1" || fail "cycle $cycle: the icon did not bring Form1 back"
  wait_until 5 is_active "$form1" || fail "cycle $cycle: Form1 came back inactive"
  wait_until 5 has_focus "Tikomer:" "push button" Tray || fail "cycle $cycle: no control focused"
done
shot 01-back
click_control "Tikomer:" "push button" Konec
expect_exit 0
