#!/usr/bin/env bash
# The Windows program under Wine, started at 99 days 23:59 of uptime in a time namespace with a
# wineserver of its own: while it runs the display turns to 100 days, as a screen reader reads it
# too, the window widens with it by a digit, and the whole display stays inside the window.
#
#   uptime-hundred-days.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../../../../scripts/lib/long-uptime-wine.sh"
uptime_wine_case "$@"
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
