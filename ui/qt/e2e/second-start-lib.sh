# What the second-start cases share, sourced after lib.sh.
#
#   second_start [NAME=VALUE...]   the program started again, with these in its environment; it
#                                  must end with 0 within 15 s
#   $no_bus                        for second_start: no session bus to reach
#   start_without_bus              the program in the background with no session bus; its PID in
#                                  $app_pid
#   form1_windows / icon_count     how many main windows are on screen, how many tray icons docked

second_start() {
  local status=0
  env "$@" timeout 15 "$program" >>"$shots/second-start.log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "the second start ended with $status"
}

# An address no bus listens on: the program finds no session bus, as when none was started.
no_bus=DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent

start_without_bus() {
  env "$no_bus" "$program" >>"$shots/program.log" 2>&1 &
  app_pid=$!
  E2E_PIDS+=("$app_pid")
}

form1_windows() { xdotool search --onlyvisible --name '^Tikomer:$' 2>/dev/null | wc -l; }
icon_count() {
  local id count=0
  for id in $(xwininfo -root -tree | awk '/\("tikomer" "Tikomer"\)/ && / 22x22\+/ {print $1}'); do
    if is_viewable "$id"; then count=$((count + 1)); fi
  done
  echo "$count"
}

# Form1 without the accessibility bus: its window and its docked icon.
wait_for_form1_window() {
  wait_until 10 has_window_named "Tikomer:" || fail "Form1 did not appear"
  form1=$(window_named "Tikomer:")
  wait_until 10 icon_docked || fail "the tray icon did not dock"
}
