#!/usr/bin/env bash
# Starting the real x86_64 program under Wine while it runs, on a throw-away desktop (Xvfb,
# openbox, trayer): the second start brings the running program's main window back from the tray
# and ends with 0, leaving one icon; after the running program was killed, a start runs normally.
#
#   run-second-start.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
exe=$(realpath "$1")
shots=$(mkdir -p "$2" && realpath "$2")
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/lib/desktop-session.sh"
source "$root/scripts/lib/wine-session.sh"
source "$root/scripts/lib/xdotool-helpers.sh"

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
  done
  wine_stop
  # Under set -e, its wait on a killed process would end the script: call it as a test.
  desktop_stop || true
}
trap cleanup EXIT
desktop_start
wine_start
wine_dpi 96

fail() {
  echo "e2e second start: $*" >&2
  import -window root "$shots/win32-second-start-failure.png" 2>/dev/null || true
  exit 1
}

# Starts the program in the background; its process id is in $started.
start_program() {
  "$WINE" "$exe" &
  started=$!
  pids+=("$started")
}
running() { kill -0 "$1" 2>/dev/null; }
ended() { ! running "$1"; }
expect_success() {
  wait_until 15 ended "$1" || fail "$2: it did not end"
  local status=0
  wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "$2: exit status $status"
}
no_window_named() { ! has_window_named "$1"; }

# The docked icons: the Wine windows inside trayer's panel.
docked_icons() {
  xwininfo -root -tree | awk '
    /"panel": \("panel" "trayer"\)/ { inside = 1; next }
    inside && /explorer\.exe/ && match($0, /^ +/) && RLENGTH > 8 { print $1 }'
}
icon_count() { docked_icons | wc -l; }
icon_docked() { [ "$(icon_count)" -ge 1 ]; }

echo "e2e second start: start, Tray"
start_program
first=$started
wait_until 15 has_window_named 'Tikomer:' || fail "Tikomer: did not appear"
wait_until 10 icon_docked || fail "the icon did not dock"
click_client "$(window_named 'Tikomer:')" 183 90 117 79
wait_until 10 no_window_named 'Tikomer:' || fail "Tray left Tikomer: on screen"

echo "e2e second start: start again"
start_program
expect_success "$started" "the second start"
wait_until 10 has_window_named 'Tikomer:' || fail "the second start did not bring Tikomer: back"
form1_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(window_named 'Tikomer:')" ]; }
wait_until 5 form1_active || fail "Tikomer: came back but is not the active window"
running "$first" || fail "the first program ended"
no_window_named 'Upozorňování' || fail "Upozorňování came back with Tikomer:"
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) icons, expected 1"
[ "$(xdotool search --onlyvisible --name '^Tikomer:$' | wc -l)" -eq 1 ] || fail "two main windows"
import -window root "$shots/win32-second-start.png"

echo "e2e second start: the first killed, start again"
kill -KILL "$first"
wait "$first" 2>/dev/null || true
wait_until 10 no_window_named 'Tikomer:' || fail "the killed program's window stayed"
start_program
third=$started
wait_until 15 has_window_named 'Tikomer:' || fail "a start after the kill showed no Tikomer:"
wait_until 10 icon_docked || fail "a start after the kill has no icon"
sleep 1
running "$third" || fail "a start after the kill ended"
click_client "$(window_named 'Tikomer:')" 183 90 157 79 # "Konec"
expect_success "$third" "Konec"
echo "e2e second start: passed"
