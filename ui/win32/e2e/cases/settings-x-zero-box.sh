#!/usr/bin/env bash
# In Upozorňování, "Upozorňovat" enables the settings; X = 0 brings the "X nemůže být 0!" box,
# read so by a screen reader; Esc closes it and Tikomer:, disabled while it was open, is enabled
# again.
#
#   settings-x-zero-box.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../case-lib.sh"
case_begin "$1" "$2" settings-x-zero-box

start_shown
click_control TForm1 'Upozorňování'
wait_until 10 has_window_named 'Upozorňování' || fail "Upozorňování did not open"
sleep 0.3
shoot 'Upozorňování' win32-settings-off.png
click_control TForm2 'Upozorňovat'
sleep 0.5
shoot 'Upozorňování' win32-settings-on.png
xdotool key Tab
xdotool type 0
wait_until 10 has_window_named 'Error' || fail "no box for X = 0"
sleep 0.3
shoot 'Error' win32-error-box.png
told=$(accessible TikomerBox | head -n1 | cut -f1-3)
[ "$told" = "$(printf '8\tError\tX nemůže být 0!')" ] || fail "the box reads '$told' to a screen reader"
xdotool key Escape || xdotool keyup Escape
wait_until 10 no_window_named 'Error' || fail "the box did not close"
wait_until 10 is_enabled 'Tikomer:' || fail "Tikomer: stayed disabled after the box"
echo "$case_name: passed"
