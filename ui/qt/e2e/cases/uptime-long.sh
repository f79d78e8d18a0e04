#!/usr/bin/env bash
# The program started at long uptimes, in a time namespace: 12 days, 1 000, 10 000 days, and the
# largest uptime the kernel lets a namespace have (53 375 days). Each day digit beyond two widens
# Form1; the whole display stays inside it.
source "$(dirname "$0")/../lib.sh"
source "$e2e_dir/../../../scripts/lib/time-namespace.sh"
source "$e2e_dir/../../../scripts/lib/long-uptime.sh"
e2e_case "$@"

desktop_start
pid_file="$shots/program.pid"

# Starts the program at an uptime, takes a picture of Form1 and sets $width to its width; ends it.
shot_at() {
  local uptime=$1 name=$2
  rm -f "$pid_file"
  in_uptime_program "$uptime" "$pid_file" "$program" >>"$shots/program.log" 2>&1 ||
    fail "the program did not start at $name"
  app_pid=$(cat "$pid_file")
  E2E_PIDS+=("$app_pid")
  wait_until 30 has_window_named "Tikomer:" || fail "Form1 did not appear at $name"
  form1=$(window_named "Tikomer:")
  # The first tick lays the window out before it is mapped; a moment for the paint.
  sleep 1
  import -window "$form1" "$shots/$name.png"
  width=$(xwininfo -id "$form1" | awk '/Width:/ {print $NF}')
  kill "$app_pid"
  wait_until 10 no_window_named "Tikomer:" || fail "the program did not end at $name"
}

day=86400
shot_at $((12 * day)) 12-days
reference_width=$width
[ "$reference_width" = 183 ] || fail "at 12 days Form1 is $reference_width px wide"
# Form1 widens by the width of the day digits beyond two: some 18 px each in the 32 px Tahoma.
digit=
for case in "1000-days $((1000 * day + 23 * 3600)) 1000:23:00:00 2" \
  "10000-days $((10000 * day + 23 * 3600)) 10000:23:00:00 3" \
  "largest $UPTIME_LARGEST 53375:23:53:38 3"; do
  read -r name uptime text extra <<<"$case"
  shot_at "$uptime" "$name"
  echo "$text: Form1 is $width px wide"
  if [ -z "$digit" ]; then
    digit=$(((width - reference_width) / extra))
    [ "$digit" -ge 14 ] && [ "$digit" -le 22 ] || fail "at $text Form1 is $width px wide"
  fi
  off=$((width - reference_width - extra * digit))
  [ "${off#-}" -le 1 ] || fail "at $text Form1 is $width px wide, not $extra digits wider"
  check_whole_display "$shots/$name.png" "$text" "$shots/12-days.png" 12:00:00:00 ||
    fail "the display at $text"
done
