#!/usr/bin/env bash
# The real program, of either architecture, under Wine on a throw-away desktop (Xvfb, openbox,
# trayer), used with the mouse and keyboard through xdotool: start, a move by the caption, "Tray",
# back through the docked icon to where it was moved, the settings window and the X = 0 box,
# notifications in front of the program (left for another program, xmessage, and activated again)
# and in the tray (the icon brings Tikomer: back to its place while the box is open), "Konec"; then
# an end of session. The main window and the box are also read as a screen reader reads them, from
# another process, by accessible-probe.exe of the same architecture (TIKOMER_ACCESSIBLE_PROBE, by
# default the one built beside the program; without one these readings are left out). Screenshots
# of each state go to the given folder. The Wine is wine-session.sh's (TIKOMER_WINE chooses
# another).
#
#   run-e2e.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
exe=$(realpath "$1")
probe=${TIKOMER_ACCESSIBLE_PROBE:-$(dirname "$exe")/e2e/accessible-probe.exe}
shots=$(mkdir -p "$2" && realpath "$2")
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/lib/desktop-session.sh"
source "$root/scripts/lib/wine-session.sh"
source "$root/scripts/lib/xdotool-helpers.sh"

program_pid=
other_pid=
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  [ -z "$other_pid" ] || kill "$other_pid" 2>/dev/null || true
  wine_stop
  # Under set -e, its wait on a killed process would end the script: call it as a test.
  desktop_stop || true
}
trap cleanup EXIT
desktop_start
wine_start
wine_dpi 96

fail() {
  echo "e2e: $*" >&2
  import -window root "$shots/win32-failure.png" 2>/dev/null || true
  exit 1
}

no_window_named() { ! has_window_named "$1"; }
# Wine drops the close function from the Motif hints of a disabled window.
is_enabled() {
  local functions
  functions=$(xprop -id "$(window_named "$1")" _MOTIF_WM_HINTS | awk -F', ' '{ print $2 }')
  [ $((${functions:-0} & 0x20)) -ne 0 ]
}

# Windows that the window manager lists with a taskbar entry: managed and not skip-taskbar.
taskbar_entries() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q SKIP_TASKBAR && continue
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -qiF "\"${exe##*/}\"" || continue
    xdotool getwindowname "$id"
  done
}
entry_listed() { taskbar_entries | grep -qx 'Tikomer'; }
no_entry() { [ -z "$(taskbar_entries)" ]; }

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
icon_gone() { ! icon_docked; }

# The lines of accessible-probe.exe for a window class: role, name and description, tab-separated;
# the window itself, then its children.
accessible() { "$WINE" "$probe" "$1" </dev/null 2>/dev/null | tr -d '\r'; }

# DD:HH:MM:SS of this many seconds.
display_text() { printf '%02d:%02d:%02d:%02d' $(($1 / 86400)) $(($1 / 3600 % 24)) $(($1 / 60 % 60)) $(($1 % 60)); }

echo "e2e: start"
"$WINE" "$exe" &
program_pid=$!
wait_until 10 has_window_named 'Tikomer:' || fail "Tikomer: did not appear"
wait_until 10 entry_listed || fail "no taskbar entry"
wait_until 10 icon_docked || fail "the icon did not dock"
[ "$(taskbar_entries)" = Tikomer ] || fail "entries other than Tikomer: $(taskbar_entries | tr '\n' ,)"
sleep 1.2
shoot 'Tikomer:' win32-main.png

if [ -f "$probe" ]; then
  echo "e2e: Tikomer: read by a screen reader"
  lines=$(accessible TForm1) || fail "Tikomer: answers a screen reader nothing"
  # Wine's tick count is the machine's uptime, a little behind; the probe takes a moment.
  uptime=$(cut -d. -f1 /proc/uptime)
  display=$(sed -n 2p <<<"$lines")
  for seconds in "$uptime" $((uptime - 1)) $((uptime - 2)); do
    [ "$display" = "$(printf '41\t%s\t' "$(display_text "$seconds")")" ] && break
  done || fail "the display reads '$display', not the uptime $(display_text "$uptime")"
  [ "$(sed -n 3p <<<"$lines")" = "$(printf '41\tWindows již běží:\t')" ] ||
    fail "the second label reads '$(sed -n 3p <<<"$lines")'"
else
  echo "e2e: no $probe: the screen reader's readings are left out"
fi

# Where a window's frame stands on the screen.
place_of() {
  xwininfo -id "$(window_named "$1")" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}
# Drags a window by the middle of its caption, as a user moves it. Wine hands the move on to the
# window manager a moment after the button goes down, and the window follows the pointer from then.
drag_caption() {
  local left top width height border step
  read -r left top width height < <(xwininfo -id "$(window_named "$1")" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
         /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
  border=$(((width - $2) / 2))
  local x=$((left + width / 2)) y=$((top + (height - $3 - border) / 2))
  xdotool mousemove --sync "$x" "$y" mousedown 1
  for step in 1 2 3 4 5 6; do
    sleep 0.3
    xdotool mousemove --sync $((x + 30 * step)) $((y + 20 * step))
  done
  sleep 0.3
  xdotool mouseup 1
}

echo "e2e: Tikomer: moved by the user"
start_place=$(place_of 'Tikomer:')
drag_caption 'Tikomer:' 183 90
wait_until 10 eval '[ "$(place_of Tikomer:)" != "$start_place" ]' || fail "Tikomer: did not move"
moved_place=$(place_of 'Tikomer:')

echo "e2e: Tray"
click_client "$(window_named 'Tikomer:')" 183 90 117 79
wait_until 10 no_window_named 'Tikomer:' || fail "Tray left Tikomer: on screen"
wait_until 10 no_entry || fail "Tray left the taskbar entry"
icon_docked || fail "the icon left the notification area"
import -window root -crop 200x24+1080+0 "$shots/win32-tray.png"

echo "e2e: the docked icon"
read -r icon_x icon_y < <(docked_icon)
xdotool mousemove --sync "$icon_x" "$icon_y" click 1
wait_until 10 has_window_named 'Tikomer:' || fail "the icon did not bring Tikomer: back"
wait_until 10 entry_listed || fail "the taskbar entry did not come back"
[ "$(place_of 'Tikomer:')" = "$moved_place" ] ||
  fail "Tikomer: came back at $(place_of 'Tikomer:'), not where the user had moved it, $moved_place"
no_window_named 'Upozorňování' || fail "Upozorňování came back with the icon"

echo "e2e: Upozorňování, Upozorňovat, X = 0"
click_client "$(window_named 'Tikomer:')" 183 90 52 79
wait_until 10 has_window_named 'Upozorňování' || fail "Upozorňování did not open"
sleep 0.3
shoot 'Upozorňování' win32-settings-off.png
click_client "$(window_named 'Upozorňování')" 142 152 20 16
sleep 0.5
shoot 'Upozorňování' win32-settings-on.png
xdotool key Tab
xdotool type 0
wait_until 10 has_window_named 'Error' || fail "no box for X = 0"
sleep 0.3
shoot 'Error' win32-error-box.png
[ ! -f "$probe" ] || [ "$(accessible TikomerBox | head -n1)" = "$(printf '8\tError\tX nemůže být 0!')" ] ||
  fail "the box reads '$(accessible TikomerBox | head -n1)' to a screen reader"
xdotool key Escape || xdotool keyup Escape
wait_until 10 no_window_named 'Error' || fail "the box did not close"
wait_until 10 is_enabled 'Tikomer:' || fail "Tikomer: stayed disabled after the box"

# The window manager marks a topmost window as above the others.
topmost() { xprop -id "$(window_named "$1")" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
# Activates the box through the window manager and presses a key in it; Wine hands the activation
# on to the program a moment after the window manager.
press_in_box() {
  xdotool windowactivate --sync "$(window_named "$1")"
  sleep 1
  xdotool key "$2" || xdotool keyup "$2"
  wait_until 10 no_window_named "$1"
}

# X = 9: due at 0, 9, ..., 54 seconds of uptime, at least 6 seconds apart.
echo "e2e: a notification in front of the program, activated again after another program"
xmessage -title other-program "another program" &
other_pid=$!
wait_until 10 has_window_named other-program || fail "the other program did not appear"
settings=$(window_named 'Upozorňování')
xdotool windowactivate --sync "$settings"
sleep 0.5
click_client "$settings" 142 152 20 16
click_client "$settings" 142 152 80 134
sleep 0.3
xdotool key End BackSpace
xdotool type 9
# X first: with "X sekund" chosen and X = 1, a box would come within a second.
click_client "$settings" 142 152 40 53
wait_until 12 has_window_named 'Information' || fail "no notification"
! topmost 'Information' || fail "topmost in front of the program's own windows"
xdotool windowactivate --sync "$(window_named other-program)"
press_in_box 'Information' space || fail "Space did not close the box activated again"
kill "$other_pid"
other_pid=

# None of the program's windows on screen: the box comes up where the user sees it.
echo "e2e: a notification in the tray"
# Upozorňování stands over Tray.
xdotool windowactivate --sync "$(window_named 'Tikomer:')"
click_client "$(window_named 'Tikomer:')" 183 90 117 79
wait_until 10 no_window_named 'Tikomer:' || fail "Tray left Tikomer: on screen"
wait_until 12 has_window_named 'Information' || fail "no notification in the tray"
topmost 'Information' || fail "in the tray, the box is not topmost"
shoot 'Information' win32-tray-notification.png
# Brought back while the box is on screen, Tikomer: stands where it was hidden.
read -r icon_x icon_y < <(docked_icon)
xdotool mousemove --sync "$icon_x" "$icon_y" click 1
wait_until 10 has_window_named 'Tikomer:' || fail "the icon did not bring Tikomer: back"
[ "$(place_of 'Tikomer:')" = "$moved_place" ] ||
  fail "with a box on screen, Tikomer: came back at $(place_of 'Tikomer:'), not at $moved_place"
press_in_box 'Information' Escape || fail "Esc did not close the notification"

# Waits for the program to end; it must end with status 0 and take its icon along.
has_ended() { ! ps -o stat= -p "$program_pid" | grep -qv Z; }
expect_clean_exit() {
  local status=0
  wait_until 10 has_ended || fail "the program did not end $1"
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq 0 ] || fail "exit status $status $1"
  wait_until 10 icon_gone || fail "the icon stayed in the notification area"
}

# With notifications still on, the next one due in more than 6 seconds.
echo "e2e: Konec"
click_client "$(window_named 'Tikomer:')" 183 90 157 79
expect_clean_exit "after Konec"

echo "e2e: end of session"
"$WINE" "$exe" &
program_pid=$!
wait_until 10 has_window_named 'Tikomer:' || fail "Tikomer: did not appear"
wait_until 10 icon_docked || fail "the icon did not dock"
"$WINE" wineboot --end-session </dev/null >/dev/null 2>&1 &
expect_clean_exit "at the end of the session"
echo "e2e: passed"
