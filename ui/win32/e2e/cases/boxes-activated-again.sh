#!/usr/bin/env bash
# A notification in front of the program is not topmost; left for another program and activated
# again, it closes with Space.
#
#   boxes-activated-again.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../case-lib.sh"
case_begin "$1" "$2" boxes-activated-again

start_shown
xmessage -title other-program "another program" &
case_pids+=($!)
wait_until 10 has_window_named other-program || fail "the other program did not appear"
activate "$(window_named 'Tikomer:')"
notify_every_9_seconds
wait_until 12 has_window_named 'Information' || fail "no notification"
! topmost 'Information' || fail "topmost in front of the program's own windows"
activate "$(window_named other-program)"
press_in_box 'Information' space || fail "Space did not close the box activated again"
echo "$case_name: passed"
