#!/usr/bin/env bash
# Where the notification area is a StatusNotifierItem host on D-Bus, as on most current desktops:
# a stand-alone watcher and tray bar on the case's bus, on a desktop without an XEmbed tray. The
# panel restarts, watcher and host, while Form1 is in the tray: the icon is registered again and
# brings Form1 back; "Konec" takes it out of the watcher's list.
source "$(dirname "$0")/../lib.sh"
source "$e2e_dir/../../../scripts/lib/status-notifier.sh"
e2e_case "$@"

watcher_pid=
host_pid=
panel_stop() {
  local pid
  for pid in $host_pid $watcher_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  host_pid=
  watcher_pid=
}
e2e_defer panel_stop

watcher_answers() { watcher_property ProtocolVersion >/dev/null; }
watcher_gone() { ! watcher_answers; }
icon_registered() { item_of "$app_pid" >/dev/null; }
no_icon_registered() { watcher_property RegisteredStatusNotifierItems | grep -qF '[]'; }

# A watcher, then the tray bar along the top of the screen, which registers as the host; without
# the accessibility bus, which it does not need.
panel_start() {
  status-notifier-watcher >>"$shots/sni-panel.log" 2>&1 &
  watcher_pid=$!
  wait_until 30 watcher_answers || fail "the watcher did not start"
  NO_AT_BRIDGE=1 gtk-sni-tray-standalone --top --end --size 30 >>"$shots/sni-panel.log" 2>&1 &
  host_pid=$!
  wait_until 30 host_registered || fail "the tray bar did not register as the host"
}

# Icons line up at the bar's right end, as high as the bar; the program's is the only one.
click_icon_in_bar() {
  local bar
  bar=$(xdotool search --onlyvisible --class gtk-sni-tray-standalone | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$bar" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  xdotool mousemove $((X + WIDTH - HEIGHT / 2)) $((Y + HEIGHT / 2)) click 1
}

desktop_start --no-tray
panel_start
start_program
wait_until 30 has_window_named "Tikomer:" || fail "Form1 did not appear"
wait_until 30 icon_registered || fail "the icon was not registered with the watcher"
form1=$(window_named "Tikomer:")
click_control "Tikomer:" "push button" Tray
wait_until 20 not_in_client_list "$form1" || fail "Tray left Form1 on screen"
shot sni-01-tray

# Qt's own attempt to register again sometimes comes after the new watcher answers: three times.
for restart in 1 2 3; do
  panel_stop
  wait_until 30 watcher_gone || fail "the watcher did not go away"
  panel_start
  wait_until 30 icon_registered || fail "the icon was not registered again after restart $restart"
done
sleep 0.5
shot sni-02-panel-restarted
click_icon_in_bar
wait_until 20 in_client_list "$form1" || fail "the icon in the restarted panel did not bring Form1 back"

click_control "Tikomer:" "push button" Konec
expect_exit 0
wait_until 20 no_icon_registered || fail "the icon was left in the watcher's list"
