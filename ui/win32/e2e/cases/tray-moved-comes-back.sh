#!/usr/bin/env bash
# Moved by its caption and sent to the tray with "Tray", Tikomer: leaves the screen and the
# taskbar, the icon stays; a click on the docked icon brings it and its entry back where the user
# had moved it, without Upozorňování.
#
#   tray-moved-comes-back.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../case-lib.sh"
case_begin "$1" "$2" tray-moved-comes-back

start_shown
wait_until 10 entry_listed || fail "no taskbar entry"
move_form1
click_control TForm1 Tray
wait_until 10 no_window_named 'Tikomer:' || fail "Tray left Tikomer: on screen"
wait_until 10 no_entry || fail "Tray left the taskbar entry"
icon_docked || fail "the icon left the notification area"
import -window root -crop 200x24+1080+0 "$shots/win32-tray.png"

click_icon
wait_until 10 has_window_named 'Tikomer:' || fail "the icon did not bring Tikomer: back"
wait_until 10 entry_listed || fail "the taskbar entry did not come back"
[ "$(place_of 'Tikomer:')" = "$moved_place" ] ||
  fail "Tikomer: came back at $(place_of 'Tikomer:'), not where the user had moved it, $moved_place"
no_window_named 'Upozorňování' || fail "Upozorňování came back with the icon"
echo "$case_name: passed"
