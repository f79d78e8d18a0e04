#!/usr/bin/env bash
# The Windows program under Wine, started at 99 days 23:59 of uptime in a time namespace with a
# wineserver of its own: while it runs the display turns to 100 days, as a screen reader reads it
# too, the window widens with it by a digit, and the whole display stays inside the window.
#
#   uptime-hundred-days.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
exe=$(realpath "$1")
probe=${TIKOMER_ACCESSIBLE_PROBE:-$(dirname "$exe")/e2e/accessible-probe.exe}
shots=$(mkdir -p "$2" && realpath "$2")
root=$(cd "$(dirname "$0")/../../../.." && pwd)
source "$root/scripts/lib/desktop-session.sh"
source "$root/scripts/lib/xdotool-helpers.sh"
source "$root/scripts/lib/time-namespace.sh"
source "$root/scripts/lib/long-uptime.sh"

pid_file=$(mktemp)
cleanup() {
  local pid
  pid=$(cat "$pid_file" 2>/dev/null || true)
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -f "$pid_file"
  wine_stop
  desktop_stop || true
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots/failure.png" 2>/dev/null || true
  exit 1
}
# Label1's text as a screen reader reads it.
display_text() {
  "$WINE" "$probe" TForm1 </dev/null 2>/dev/null | tr -d '\r' | cut -f2 |
    grep -E -x '[0-9]+:[0-9]{2}:[0-9]{2}:[0-9]{2}'
}

desktop_start --no-tray
uptime_wine_prepare
# Time for Wine to start, as measured, and some for the case's first look.
lead=$((3 * UPTIME_WINE_START + 15))
echo "the program starts $lead s before 100 days"
in_uptime_wine $((100 * 86400 - lead)) "$pid_file" "$exe" >"$shots/program.log" 2>&1 &
wait_until $((lead + 120)) has_window_named 'Tikomer:' || fail "no main window"
started=$SECONDS
window=$(window_named 'Tikomer:')
text=$(display_text) || fail "no display text read"
echo "read at the start: $text"
case "$text" in 99:23:*) ;; *) fail "the display reads $text at the start: Wine took too long" ;; esac
# Under 100 days the client area is the layout's 183 x 90.
frame_of "$window" 183 90
width() { client_width "$window"; }
client_shot "$window" "$shots/99-days.png"

widened() { [ "$(width)" -gt 183 ]; }
wait_until $((lead + 15)) widened || fail "the window did not widen at 100 days"
sleep 0.5
text=$(display_text)
echo "read after $((SECONDS - started)) s: $text, the client area $(width) px wide"
case "$text" in 100:00:00:*) ;; *) fail "the display reads $text at 100 days" ;; esac
client_shot "$window" "$shots/100-days.png"
check_whole_display "$shots/100-days.png" "$text" \
  "$shots/99-days.png" 99:23:59:59 || fail "the display at 100 days"
