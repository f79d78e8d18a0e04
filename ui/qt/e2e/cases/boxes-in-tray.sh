#!/usr/bin/env bash
# Notifications go on while Form1 is in the tray: the box comes by itself and brings no window
# back; the icon brings Form1 back during the box, usable, and the settings with it where they
# were; notifications switched off while a box is open stay off.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
drag "$form1" 300 300
shown_at=$(position "$form1")
click_control "Tikomer:" "push button" "Upozorňování"
wait_until 20 has_window_named "Upozorňování" || fail "Upozorňování did not open"
form2=$(window_named "Upozorňování")
drag "$form2" 700 450
settings_at=$(position "$form2")
read -r tray_x tray_y < <(centre_of "Tikomer:" "push button" Tray)
# X = 10 seconds: a box every ten seconds, a gap that a machine as busy as CI's has time to close
# a box and press "Tray" in (three seconds were not enough at a load of 40 on two cores).
click_control "Upozorňování" "check box" "Upozorňovat"
click_control "Upozorňování" text "X ="
xdotool key ctrl+a 1 0
click_control "Upozorňování" "radio button" "X sekund"
# The box is gone from the screen a moment before the program has enabled its windows again; a
# user clicks "Tray" once it is enabled.
for attempt in 1 2 3 4 5; do
  wait_until 15 has_window_named "Information" || fail "no Information box with X = 10 seconds"
  close_box Information Escape || fail "Esc did not close the box"
  wait_until 5 is_enabled "Tikomer:" "push button" Tray || fail "Form1 stayed disabled after the box"
  click_at "$tray_x" "$tray_y"
  if wait_until 2 not_in_client_list "$form1"; then break; fi
done
not_in_client_list "$form1" || fail "could not go to the tray between two boxes"
# In the tray the next box comes up by itself and brings no window back.
wait_until 15 has_window_named "Information" || fail "no box in the tray"
not_in_client_list "$form1" || fail "the box brought Form1 back to the window list"
is_unmapped "$form1" || fail "the box brought Form1 back on screen"
shot 06-box-in-tray
# The icon brings Form1 back while the box is open, and it is usable: it opens the settings,
# which were hidden when the box opened and so are usable too.
click_tray_icon
wait_until 20 in_client_list "$form1" || fail "the icon did not bring Form1 back during a box"
wait_until 10 at_position "$form1" "$shown_at" || fail "with a box, Form1 came back elsewhere"
click_control "Tikomer:" "push button" "Upozorňování"
wait_until 20 has_window_named "Upozorňování" || fail "Form1 is not usable while the box is open"
wait_until 10 at_position "$form2" "$settings_at" || fail "Upozorňování came back elsewhere"
click_control "Upozorňování" "check box" "Upozorňovat" # off
shot 07-unchecked-during-box
close_box Information Escape || fail "Esc did not close the box"
sleep 10.5
if has_window_named "Information"; then fail "notifications did not switch off"; fi

click_control "Tikomer:" "push button" Konec
expect_exit 0
wait_until 20 no_program_window || fail "a window or the tray icon was left behind"
