#!/usr/bin/env bash
# The program maps no library that showing its windows does not need: no QtNetwork with the
# Kerberos and GSSAPI libraries it pulls in, and no image-format plugin, from the start through the
# settings window and the tray. (A box's icon comes from the desktop's icon theme, whose files Qt
# reads by asking every image-format plugin.)
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

# Fails listing what the running program maps of what it must not.
check_libraries() {
  local unneeded
  unneeded=$(grep -oE '/[^ ]*(libQt6Network|libkrb5|libgssapi|/imageformats/)[^ ]*' \
    "/proc/$app_pid/maps" | sort -u || true)
  [ -z "$unneeded" ] || fail "$1: the program maps $(echo "$unneeded" | paste -sd' ')"
}

desktop_start
start_program
wait_for_form1
check_libraries "shown"
grep -q 'libQt6Widgets' "/proc/$app_pid/maps" || fail "the maps do not show Qt at all"
click_control "Tikomer:" "push button" "Upozorňování"
wait_until 5 has_window_named "Upozorňování" || fail "Upozorňování did not open"
sleep 0.5
check_libraries "with the settings window"
click_control "Tikomer:" "push button" Tray
wait_until 5 is_unmapped "$form1" || fail "Tray left Form1 on screen"
check_libraries "in the tray"
