#!/usr/bin/env bash
# End-to-end test of the tray icon where the notification area is a StatusNotifierItem host on
# D-Bus, as on most current desktops: a stand-alone watcher and tray bar on a private session bus,
# on a throw-away X desktop without an XEmbed tray. The panel restarts, watcher and host, while
# Form1 is in the tray: the icon must be registered again and bring Form1 back.
# Usage: status-notifier-e2e.sh PATH-TO-tikomer [SCREENSHOT-DIR]
set -euo pipefail
if [ -z "${TIKOMER_PRIVATE_BUS:-}" ]; then
  exec env TIKOMER_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/lib/desktop-session.sh"
source "$here/../../../scripts/lib/xdotool-helpers.sh"

program=$(realpath "$1")
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
app_pid=
watcher_pid=
host_pid=

fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots/sni-failure.png" || true
  exit 1
}

panel_stop() {
  local pid
  for pid in $host_pid $watcher_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  host_pid=
  watcher_pid=
}

cleanup() {
  if [ -n "$app_pid" ]; then
    kill -KILL "$app_pid" 2>/dev/null || true
  fi
  panel_stop
  desktop_stop || true
}
trap cleanup EXIT

watcher_property() {
  gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher "$1"
}
watcher_answers() { watcher_property ProtocolVersion >/dev/null; }
watcher_gone() { ! watcher_answers; }
host_registered() { watcher_property IsStatusNotifierHostRegistered | grep -q true; }

connection_pid() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$1" | grep -o '[0-9]\+' | tail -n1
}

# The watcher lists an item served by the program (by bus name, or as name/path).
icon_registered() {
  local item
  for item in $(watcher_property RegisteredStatusNotifierItems | grep -o "'[^']*'" | tr -d "'"); do
    [ "$(connection_pid "${item%%/*}")" = "$app_pid" ] && return 0
  done
  return 1
}
no_icon_registered() { watcher_property RegisteredStatusNotifierItems | grep -qF '[]'; }

# A watcher, then the tray bar along the top of the screen, which registers as the host; without
# the accessibility bus, which would outlive the session.
panel_start() {
  status-notifier-watcher >>"$shots/sni-panel.log" 2>&1 &
  watcher_pid=$!
  wait_until 10 watcher_answers || fail "the watcher did not start"
  NO_AT_BRIDGE=1 gtk-sni-tray-standalone --top --end --size 30 >>"$shots/sni-panel.log" 2>&1 &
  host_pid=$!
  wait_until 10 host_registered || fail "the tray bar did not register as the host"
}

# Icons line up at the bar's right end, as high as the bar; the program's is the only one.
click_icon_in_bar() {
  local bar
  bar=$(xdotool search --onlyvisible --class gtk-sni-tray-standalone | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$bar" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  xdotool mousemove $((X + WIDTH - HEIGHT / 2)) $((Y + HEIGHT / 2)) click 1
}

in_client_list() { xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$1")"; }
not_in_client_list() { ! in_client_list "$1"; }
program_exited() { ! kill -0 "$app_pid" 2>/dev/null; }

echo "--- StatusNotifierItem host: the panel restarts while Form1 is in the tray"
desktop_start --no-tray
panel_start
"$program" >"$shots/sni-program.log" 2>&1 &
app_pid=$!
wait_until 10 has_window_named "Tikomer:" || fail "Form1 did not appear"
wait_until 10 icon_registered || fail "the icon was not registered with the watcher"
form1=$(window_named "Tikomer:")
click_client "$form1" 183 90 117 79 # "Tray"
wait_until 5 not_in_client_list "$form1" || fail "Tray left Form1 on screen"
import -window root "$shots/sni-01-tray.png"

# Qt's own attempt to register again sometimes comes after the new watcher answers: three times.
for restart in 1 2 3; do
  panel_stop
  wait_until 10 watcher_gone || fail "the watcher did not go away"
  panel_start
  wait_until 10 icon_registered || fail "the icon was not registered again after restart $restart"
done
sleep 0.5
import -window root "$shots/sni-02-panel-restarted.png"
click_icon_in_bar
wait_until 5 in_client_list "$form1" || fail "the icon in the restarted panel did not bring Form1 back"

click_client "$form1" 183 90 157 79 # "Konec"
wait_until 10 program_exited || fail "the program did not end"
status=0
wait "$app_pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
app_pid=
wait_until 5 no_icon_registered || fail "the icon was left in the watcher's list"

echo "status notifier end-to-end: all passed (screenshots in $shots)"
