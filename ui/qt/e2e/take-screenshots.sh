#!/usr/bin/env bash
# Pictures of each window of the real program, with its frame, on a throw-away desktop (Xvfb,
# openbox, trayer). Usage: take-screenshots.sh PATH-TO-tikomer OUTPUT-DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/lib/desktop-session.sh"
source "$here/../../../scripts/lib/xdotool-helpers.sh"
program=$(realpath "$1")
out=$2
mkdir -p "$out"
app_pid=

cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  desktop_stop || true
}
trap cleanup EXIT
desktop_start

fail() {
  echo "take-screenshots: $*" >&2
  exit 1
}

# shoot WINDOW NAME: the window with its frame, from a picture of the whole screen.
shoot() {
  local left right top bottom x y width height
  sleep 0.3 # let the last repaint reach the screen
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | tr -dc '0-9 ,\n' | tr ',' ' ')
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF}
                                   /Width:/ {print "width=" $NF} /Height:/ {print "height=" $NF}')"
  import -window root -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" \
    +repage "$out/$2.png"
}

"$program" >/dev/null 2>&1 &
app_pid=$!
wait_until 10 has_window_named "Tikomer:" || fail "Form1 did not appear"
form1=$(window_named "Tikomer:")
sleep 1.2
shoot "$form1" qt-main

click_client "$form1" 183 90 52 79 # "Upozorňování"
wait_until 5 has_window_named "Upozorňování" || fail "Upozorňování did not open"
form2=$(window_named "Upozorňování")
shoot "$form2" qt-settings-start
click_client "$form2" 142 152 20 16 # "Upozorňovat"
click_client "$form2" 142 152 80 134 # the X field
xdotool key ctrl+a 7
click_client "$form2" 142 152 28 71 # "X minut"
sleep 0.3
# A box comes at once when the minute is already a multiple of 7.
if has_window_named "Information"; then
  press "$(window_named "Information")" Return
fi
shoot "$form2" qt-settings

click_client "$form2" 142 152 28 56 # "X sekund": a box within 7 seconds
wait_until 10 has_window_named "Information" || fail "no Information box"
shoot "$(window_named "Information")" qt-information
press "$(window_named "Information")" Return
click_client "$form2" 142 152 28 71 # back to "X minut"

click_client "$form2" 142 152 80 134
xdotool key ctrl+a 0 # X = 0: the guard unchecks and reports it
wait_until 5 has_window_named "Error" || fail "no Error box for X = 0"
shoot "$(window_named "Error")" qt-error
press "$(window_named "Error")" Return

# The tray icon in the notification area, with a little of the area around it.
icon=$(xwininfo -root -tree | awk '/\("tikomer" "Tikomer"\)/ && / 22x22\+/ && !found {print $1; found = 1}')
eval "$(xwininfo -id "$icon" | awk '/Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF}')"
import -window root -crop "54x24+$((x - 16))+$((y - 1))" +repage "$out/qt-tray.png"
click_client "$form1" 183 90 157 79 # "Konec"
wait "$app_pid" || true
app_pid=
