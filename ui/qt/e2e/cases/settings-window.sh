#!/usr/bin/env bash
# "Upozorňování" opens the settings in a window of the normal type, which no window manager hides
# while another program is active, with no entry of its own in task lists or pagers.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
start_program
wait_for_form1
click_control "Tikomer:" "push button" "Upozorňování"
wait_until 20 has_window_named "Upozorňování" || fail "Upozorňování did not open"
form2=$(window_named "Upozorňování")
xprop -id "$form2" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_NORMAL$' ||
  fail "Form2 is not a normal window"
state=$(xprop -id "$form2" _NET_WM_STATE)
[[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_SKIP_PAGER* ]] ||
  fail "Form2 would get its own entry: $state"
shot 03-settings
