#!/usr/bin/env bash
# A screen reader, in a process of its own, reads Tikomer:'s display as the uptime and the label
# above it as its text.
#
#   a11y-reads-display.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../case-lib.sh"
case_begin "$1" "$2" a11y-reads-display

start_shown
sleep 1.2
lines=$(accessible TForm1 | cut -f1-3) || fail "Tikomer: answers a screen reader nothing"
# Wine's tick count is the machine's uptime, a little behind; the probe takes a moment.
uptime=$(cut -d. -f1 /proc/uptime)
display=$(sed -n 2p <<<"$lines")
for seconds in "$uptime" $((uptime - 1)) $((uptime - 2)); do
  [ "$display" = "$(printf '41\t%s\t' "$(display_text "$seconds")")" ] && break
done || fail "the display reads '$display', not the uptime $(display_text "$uptime")"
[ "$(sed -n 3p <<<"$lines")" = "$(printf '41\tWindows již běží:\t')" ] ||
  fail "the second label reads '$(sed -n 3p <<<"$lines")'"
echo "$case_name: passed"
