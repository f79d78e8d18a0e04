#!/usr/bin/env bash
# The Windows program under Wine, started at long uptimes in a time namespace with a wineserver of
# its own: 12 days, 1 000, 10 000 days, and the largest uptime the kernel lets a namespace have
# (53 375 days). A screen reader reads the whole display; each day digit beyond two widens Form1
# and the whole display stays inside it.
#
#   uptime-long.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../../../../scripts/lib/long-uptime-wine.sh"
uptime_wine_case "$@"
no_window_named() { ! has_window_named "$1"; }

# Starts the program at an uptime with a server of its own, takes a picture of Form1, reads the
# display and sets $width and $text; ends both.
shot_at() {
  local uptime=$1 name=$2 window
  rm -f "$pid_file"
  in_uptime_wine "$uptime" "$pid_file" "$exe" >>"$shots/program.log" 2>&1 &
  wait_until 300 has_window_named 'Tikomer:' || fail "no main window at $name"
  window=$(window_named 'Tikomer:')
  sleep 1
  # The layout's 183 x 90 under 100 days tells where the client area lies in the frame.
  [ "$name" != 12-days ] || frame_of "$window" 183 90
  client_shot "$window" "$shots/$name.png"
  width=$(client_width "$window")
  text=$(display_text) || fail "no display text read at $name"
  stop_program
  wait_until 20 no_window_named 'Tikomer:' || fail "the program did not end at $name"
}

day=86400
shot_at $((12 * day)) 12-days
echo "$text: Form1 is $width px wide"
reference_width=$width
reference_text=$text
# Form1 widens by the width of the day digits beyond two: some 18 px each in the 32 px Tahoma.
digit=
for case in "1000-days $((1000 * day + 23 * 3600)) 1000:23 2" \
  "10000-days $((10000 * day + 23 * 3600)) 10000:23 3" \
  "largest $UPTIME_LARGEST 53375:23 3"; do
  read -r name uptime start extra <<<"$case"
  shot_at "$uptime" "$name"
  echo "$text: Form1 is $width px wide"
  case "$text" in "$start":*) ;; *) fail "the display reads $text, not $start:..." ;; esac
  if [ -z "$digit" ]; then
    digit=$(((width - reference_width) / extra))
    [ "$digit" -ge 14 ] && [ "$digit" -le 22 ] || fail "at $text Form1 is $width px wide"
  fi
  off=$((width - reference_width - extra * digit))
  [ "${off#-}" -le 1 ] || fail "at $text Form1 is $width px wide, not $extra digits wider"
  check_whole_display "$shots/$name.png" "$text" "$shots/12-days.png" "$reference_text" ||
    fail "the display at $text"
done
