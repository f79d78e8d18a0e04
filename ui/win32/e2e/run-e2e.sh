#!/usr/bin/env bash
# The real x86_64 program under Wine on a throw-away desktop (Xvfb, openbox, trayer), used with
# the mouse and keyboard through xdotool: start, "Tray", back through the docked icon, the settings
# window and the X = 0 box, "Konec"; then an end of session. Screenshots of each state go to the
# given folder.
#
#   run-e2e.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
exe=$(realpath "$1")
shots=$(mkdir -p "$2" && realpath "$2")
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/lib/desktop-session.sh"
source "$root/scripts/lib/wine-session.sh"

program_pid=
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  wine_stop
  # Under set -e, its wait on a killed process would end the script: call it as a test.
  desktop_stop || true
}
desktop_start
trap cleanup EXIT
wine_start
wine_dpi 96

fail() {
  echo "e2e: $*" >&2
  import -window root "$shots/win32-failure.png" 2>/dev/null || true
  exit 1
}

# Polls a command until it succeeds; a timeout fails the run.
wait_for() {
  local what=$1 i
  shift
  for i in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  fail "timed out waiting until $what"
}

# The program's top-level X window whose title is exactly $1.
window_named() { xdotool search --name "^$1\$" 2>/dev/null | head -1; }
is_mapped() {
  local id
  id=$(window_named "$1")
  [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'
}
is_gone() { ! is_mapped "$1"; }

# Windows that the window manager lists with a taskbar entry: managed and not skip-taskbar.
taskbar_entries() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q SKIP_TASKBAR && continue
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -q tikomer.exe || continue
    xdotool getwindowname "$id"
  done
}
entry_listed() { taskbar_entries | grep -qx 'Tikomer'; }
no_entry() { [ -z "$(taskbar_entries)" ]; }

# Absolute geometry "x y width height" of the window titled $1.
geometry() {
  xwininfo -id "$(window_named "$1")" |
    awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
         /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# Clicks a point given in the client area of the window titled $1, whose client area is $2 × $3
# at 96 dpi: the frame's border is as wide on every side, the caption adds to the top.
click_client() {
  local title=$1 client_w=$2 client_h=$3 x=$4 y=$5 wx wy ww wh border top
  read -r wx wy ww wh < <(geometry "$title")
  border=$(((ww - client_w) / 2))
  top=$((wh - client_h - border))
  xdotool mousemove --sync $((wx + border + x)) $((wy + top + y)) click 1
}

shoot() {
  local id
  id=$(window_named "$1")
  import -frame -window "$id" "$shots/$2"
}

# The docked icon: the Wine window inside trayer's panel.
docked_icon() {
  xwininfo -root -tree | awk '
    /"panel": \("panel" "trayer"\)/ { inside = 1; next }
    inside && /explorer\.exe/ && match($0, /^ +/) && RLENGTH > 8 {
      split($NF, at, "+"); split($(NF-1), size, "[x+]")
      print at[2] + int(size[1] / 2), at[3] + int(size[2] / 2); exit }'
}
icon_docked() { [ -n "$(docked_icon)" ]; }

echo "e2e: start"
"$WINE" "$exe" &
program_pid=$!
wait_for "Tikomer: is on screen" is_mapped 'Tikomer:'
wait_for "the taskbar entry is listed" entry_listed
wait_for "the icon is docked" icon_docked
[ "$(taskbar_entries)" = Tikomer ] || fail "entries other than Tikomer: $(taskbar_entries | tr '\n' ,)"
sleep 1.2
shoot 'Tikomer:' win32-main.png

echo "e2e: Tray"
click_client 'Tikomer:' 183 90 117 79
wait_for "Tikomer: is gone" is_gone 'Tikomer:'
wait_for "the taskbar entry is gone" no_entry
icon_docked || fail "the icon left the notification area"
import -window root -crop 200x24+1080+0 "$shots/win32-tray.png"

echo "e2e: the docked icon"
read -r icon_x icon_y < <(docked_icon)
xdotool mousemove --sync "$icon_x" "$icon_y" click 1
wait_for "Tikomer: is back" is_mapped 'Tikomer:'
wait_for "the taskbar entry is back" entry_listed
is_gone 'Upozorňování' || fail "Upozorňování came back with the icon"

echo "e2e: Upozorňování, Upozorňovat, X = 0"
click_client 'Tikomer:' 183 90 52 79
wait_for "Upozorňování is on screen" is_mapped 'Upozorňování'
sleep 0.3
shoot 'Upozorňování' win32-settings-off.png
click_client 'Upozorňování' 142 152 20 16
sleep 0.5
shoot 'Upozorňování' win32-settings-on.png
xdotool key Tab
xdotool type 0
wait_for "the X = 0 box is on screen" is_mapped 'Error'
sleep 0.3
shoot 'Error' win32-error-box.png
xdotool key Escape || xdotool keyup Escape
wait_for "the box is closed" is_gone 'Error'

# Waits for the program to end; it must end with status 0 and take its icon along.
expect_clean_exit() {
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq 0 ] || fail "exit status $status $1"
  wait_for "the icon has left the notification area" eval '! icon_docked'
}

echo "e2e: Konec"
click_client 'Tikomer:' 183 90 157 79
expect_clean_exit "after Konec"

echo "e2e: end of session"
"$WINE" "$exe" &
program_pid=$!
wait_for "Tikomer: is on screen" is_mapped 'Tikomer:'
wait_for "the icon is docked" icon_docked
"$WINE" wineboot --end-session </dev/null >/dev/null 2>&1 &
expect_clean_exit "at the end of the session"
echo "e2e: passed"
