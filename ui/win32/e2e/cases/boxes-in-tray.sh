#!/usr/bin/env bash
# With none of the program's windows on screen, a notification is topmost, where the user sees
# it; the icon brings Tikomer: back to where it was moved while the box is open; Esc closes the
# box; "Konec" with notifications still on ends the program with status 0.
#
#   boxes-in-tray.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../case-lib.sh"
case_begin "$1" "$2" boxes-in-tray

start_shown
move_form1
notify_every_9_seconds
# A box disables Tikomer:, so Tray is pressed right after one: the first comes within 9 seconds,
# and once it is closed the next is 9 seconds away.
wait_until 12 has_window_named 'Information' || fail "no notification"
press_in_box 'Information' Escape || fail "Esc did not close the first notification"
# Upozorňování may stand over Tray.
activate "$(window_named 'Tikomer:')"
click_control TForm1 Tray
wait_until 10 no_window_named 'Tikomer:' || fail "Tray left Tikomer: on screen"
wait_until 12 has_window_named 'Information' || fail "no notification in the tray"
topmost 'Information' || fail "in the tray, the box is not topmost"
shoot 'Information' win32-tray-notification.png
click_icon
wait_until 10 has_window_named 'Tikomer:' || fail "the icon did not bring Tikomer: back"
[ "$(place_of 'Tikomer:')" = "$moved_place" ] ||
  fail "with a box on screen, Tikomer: came back at $(place_of 'Tikomer:'), not at $moved_place"
press_in_box 'Information' Escape || fail "Esc did not close the notification"
# The next box is due in more than 6 seconds.
click_control TForm1 Konec
expect_clean_exit "after Konec with notifications on"
echo "$case_name: passed"
