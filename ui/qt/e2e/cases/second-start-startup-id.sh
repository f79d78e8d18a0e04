#!/usr/bin/env bash
# Started by an X11 launcher, with a startup id: the launcher is told that the start is over once
# Form1 is shown. Started again so, with an id of its own, while Form1 is behind another window
# and while it is in the tray: Form1 takes that id, comes back active as of the id's time, and the
# launcher is told that this start is over too.
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../second-start-lib.sh"
e2e_case "$@"

helper_dir=$(mktemp -d)
e2e_defer rm -rf "$helper_dir"
g++ -std=c++20 -O2 -Wall -Wextra -Werror -o "$helper_dir/root-messages" \
  "$e2e_dir/RootMessageListener.cpp" -lxcb
messages="$shots/root-messages.log"

desktop_start
"$helper_dir/root-messages" >"$messages" 2>&1 &
E2E_PIDS+=("$!")
wait_until 10 grep -qx listening "$messages" || fail "the root window's messages are not watched"
first_id="tikomer-e2e-first-$$_TIME$("$helper_dir/root-messages" --time)"
DESKTOP_STARTUP_ID=$first_id start_program
wait_for_form1
form1_hex=$(printf '0x%x' "$form1")
wait_until 5 grep -q " remove: ID=$first_id\$" "$messages" ||
  fail "no remove message for the first start's $first_id at the root"

startup_id_of_form1() {
  xprop -id "$form1" _NET_STARTUP_ID | sed -n 's/^_NET_STARTUP_ID(UTF8_STRING) = "\(.*\)"$/\1/p'
}
user_time_of_form1() {
  local window=$form1
  if xprop -id "$form1" _NET_WM_USER_TIME_WINDOW | grep -q 'window id'; then
    window=$(xprop -id "$form1" _NET_WM_USER_TIME_WINDOW | awk '{print $NF}')
  fi
  xprop -id "$window" _NET_WM_USER_TIME | sed -n 's/^_NET_WM_USER_TIME(CARDINAL) = //p'
}
user_time_is() { [ "$(user_time_of_form1)" = "$1" ]; }
startup_removed() { grep -qxF "startup-info $form1_hex remove: ID=$1" "$messages"; }

# launched_again NAME: a second start as a launcher makes it now, and what the first program does.
launched_again() {
  local time id
  time=$("$helper_dir/root-messages" --time)
  id="tikomer-e2e-$1-$$_TIME$time"
  second_start DESKTOP_STARTUP_ID="$id"
  wait_until 5 is_viewable "$form1" || fail "$1: the second start did not bring Form1 back"
  wait_until 5 is_active "$form1" || fail "$1: Form1 is not the active window"
  [ "$(startup_id_of_form1)" = "$id" ] ||
    fail "$1: Form1's startup id is '$(startup_id_of_form1)', expected '$id'"
  wait_until 5 startup_removed "$id" || fail "$1: no remove message for $id at the root"
  # Qt's own activation, as of the last event it saw, may come first and make Form1 active.
  wait_until 5 grep -qxF "active-window $form1_hex source=1 time=$time" "$messages" ||
    fail "$1: no activation of Form1 as of $time: $(grep active-window "$messages" | tail -n3)"
  wait_until 5 user_time_is "$time" ||
    fail "$1: Form1's user time is $(user_time_of_form1), expected $time"
  shot "second-start-$1"
}

click_control "Tikomer:" "push button" "Upozorňování"
wait_until 5 has_window_named "Upozorňování" || fail "Upozorňování did not open"
wait_until 5 is_active "$(window_named "Upozorňování")" || fail "Upozorňování is not active"
launched_again behind

click_control "Tikomer:" "push button" Tray
wait_until 5 is_unmapped "$form1" || fail "Tray left Form1 on screen"
launched_again hidden

[ "$(form1_windows)" -eq 1 ] || fail "$(form1_windows) main windows, expected 1"
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) tray icons, expected 1"
click_control "Tikomer:" "push button" Konec
expect_exit 0
