#!/usr/bin/env bash
# The notification area goes away and comes back: the icon docks in the new one and still
# brings Form1 back from the tray.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
tray_stop
wait_until 20 bash -c '! xwininfo -root -tree | grep -q "(\"tikomer\" \"Tikomer\")  22x22"' ||
  fail "the icon stayed without a notification area"
tray_start
wait_until 30 icon_docked || fail "the tray icon did not come back with the notification area"
click_control "Tikomer:" "push button" Tray
wait_until 20 not_in_client_list "$form1" || fail "Tray left Form1 in the window list"
click_tray_icon
wait_until 20 in_client_list "$form1" || fail "the icon in the new notification area did not bring Form1 back"
