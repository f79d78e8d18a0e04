#!/usr/bin/env bash
# The program started at 99 days 23:59:30 of uptime, in a time namespace: while it runs the
# display turns to 100 days, the window widens with it by a digit, and the whole display stays
# inside the window.
source "$(dirname "$0")/../lib.sh"
source "$e2e_dir/../../../scripts/lib/time-namespace.sh"
source "$e2e_dir/../../../scripts/lib/long-uptime.sh"
e2e_case "$@"

desktop_start
pid_file="$shots/program.pid"
rm -f "$pid_file"
in_uptime_program $((100 * 86400 - 30)) "$pid_file" "$program" >>"$shots/program.log" 2>&1 ||
  fail "the program did not start"
app_pid=$(cat "$pid_file")
E2E_PIDS+=("$app_pid")
wait_until 30 has_window_named "Tikomer:" || fail "Form1 did not appear"
form1=$(window_named "Tikomer:")
width() { xwininfo -id "$form1" | awk '/Width:/ {print $NF}'; }
[ "$(width)" = 183 ] || fail "at 99 days Form1 is $(width) px wide, not 183"
sleep 0.5
import -window "$form1" "$shots/99-days.png"
seen=$SECONDS

widened() { [ "$(width)" -gt 183 ]; }
wait_until 45 widened || fail "Form1 did not widen at 100 days"
sleep 0.5
import -window "$form1" "$shots/100-days.png"
echo "Form1 widened from 183 to $(width) px, $((SECONDS - seen)) s after it was seen"
check_whole_display "$shots/100-days.png" 100:00:00:00 "$shots/99-days.png" 99:23:59:59 ||
  fail "the display at 100 days"
