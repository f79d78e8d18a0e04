#!/usr/bin/env bash
# Pictures of each window of the real program, with its frame, on a throw-away desktop (Xvfb,
# openbox, trayer). Usage: take-screenshots.sh PATH-TO-tikomer OUTPUT-DIR
source "$(dirname "$0")/lib.sh"
e2e_case "$@"
e2e_defer rm -f "$shots/program.log"

# shoot WINDOW NAME: the window with its frame, from a picture of the whole screen.
shoot() {
  local left right top bottom x y width height
  sleep 0.3 # let the last repaint reach the screen
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | tr -dc '0-9 ,\n' | tr ',' ' ')
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF}
                                   /Width:/ {print "width=" $NF} /Height:/ {print "height=" $NF}')"
  import -window root -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" \
    +repage "$shots/$2.png"
}

desktop_start
start_program
wait_for_form1
sleep 1.2
shoot "$form1" qt-main

click_control "Tikomer:" "push button" "Upozorňování"
wait_until 20 has_window_named "Upozorňování" || fail "Upozorňování did not open"
form2=$(window_named "Upozorňování")
shoot "$form2" qt-settings-start
click_control "Upozorňování" "check box" "Upozorňovat"
click_control "Upozorňování" text "X ="
xdotool key ctrl+a 7
click_control "Upozorňování" "radio button" "X minut"
sleep 0.3
# A box comes at once when the minute is already a multiple of 7.
if has_window_named "Information"; then
  close_box Information Return || fail "Return did not close the box"
fi
shoot "$form2" qt-settings

click_control "Upozorňování" "radio button" "X sekund" # a box within 7 seconds
wait_until 30 has_window_named "Information" || fail "no Information box"
shoot "$(window_named "Information")" qt-information
close_box Information Return || fail "Return did not close the box"
click_control "Upozorňování" "radio button" "X minut"

click_control "Upozorňování" text "X ="
xdotool key ctrl+a 0 # X = 0: the guard unchecks and reports it
wait_until 20 has_window_named "Error" || fail "no Error box for X = 0"
shoot "$(window_named "Error")" qt-error
close_box Error Return || fail "Return did not close the box"

# The tray icon in the notification area, with a little of the area around it.
eval "$(xwininfo -id "$(tray_icon)" | awk '/Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF}')"
import -window root -crop "54x24+$((x - 16))+$((y - 1))" +repage "$shots/qt-tray.png"
click_control "Tikomer:" "push button" Konec
expect_exit 0
