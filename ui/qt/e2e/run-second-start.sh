#!/usr/bin/env bash
# Starting the real program while it runs, on a throw-away desktop (Xvfb, openbox, trayer): the
# second start brings the running program's main window back and ends with 0; after the running
# program was killed, a start runs normally; two starts at once leave one program. All of it on a
# session bus of its own, then with no session bus.
# Usage: run-second-start.sh PATH-TO-tikomer [SCREENSHOT-DIR]
set -euo pipefail
if [ -z "${TIKOMER_SECOND_START_BUS:-}" ]; then
  TIKOMER_SECOND_START_BUS=session dbus-run-session -- bash "$0" "$@"
  TIKOMER_SECOND_START_BUS=none DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent bash "$0" "$@"
  exit 0
fi
echo "=== session bus: $TIKOMER_SECOND_START_BUS"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/lib/desktop-session.sh"
source "$here/../../../scripts/lib/xdotool-helpers.sh"

program=$(realpath "$1")
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
# A runtime folder of this run's own, as a login gives each user one.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
pids=()

fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots/second-start-failure.png" || true
  exit 1
}

cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
  done
  desktop_stop || true
  rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

# Starts the program in the background; its process id is in $started.
start_program() {
  "$program" >>"$shots/second-start.log" 2>&1 &
  started=$!
  pids+=("$started")
}
running() { kill -0 "$1" 2>/dev/null; }
ended() { ! running "$1"; }
# Waits for a program to end with status 0.
expect_success() {
  wait_until 10 ended "$1" || fail "$2: it did not end"
  local status=0
  wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "$2: exit status $status"
}

# The program's tray icons: its 22 x 22 windows embedded in the notification area and mapped.
tray_icons() {
  local id
  for id in $(xwininfo -root -tree | awk '/\("tikomer" "Tikomer"\)/ && / 22x22\+/ {print $1}'); do
    if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
      echo "$id"
    fi
  done
}
icon_count() { tray_icons | wc -l; }
icon_docked() { [ "$(icon_count)" -ge 1 ]; }
form1_windows() { xdotool search --onlyvisible --name '^Tikomer:$' 2>/dev/null | wc -l; }
shown() { xwininfo -id "$1" | grep -q 'IsViewable'; }
hidden() { xwininfo -id "$1" | grep -q 'IsUnMapped'; }
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

desktop_start

echo "--- a second start while the first is in the tray"
start_program
first=$started
wait_until 10 has_window_named "Tikomer:" || fail "Form1 did not appear"
form1=$(window_named "Tikomer:")
wait_until 10 icon_docked || fail "the tray icon did not dock"
click_client "$form1" 183 90 117 79 # "Tray"
wait_until 5 hidden "$form1" || fail "Tray left Form1 on screen"
start_program
second=$started
expect_success "$second" "the second start did not end with 0"
wait_until 5 shown "$form1" || fail "the second start did not bring Form1 back"
wait_until 5 active "$form1" || fail "Form1 came back but is not the active window"
running "$first" || fail "the first program ended"
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) tray icons, expected 1"
if has_window_named "Upozorňování"; then fail "Form2 came back with Form1"; fi
import -window root "$shots/second-start.png"

echo "--- a second start while Form1 is behind another window"
click_client "$form1" 183 90 52 79 # "Upozorňování" becomes the active window
wait_until 5 has_window_named "Upozorňování" || fail "Upozorňování did not open"
form2=$(window_named "Upozorňování")
wait_until 5 active "$form2" || fail "Upozorňování is not active"
start_program
second=$started
expect_success "$second" "the second start did not end with 0"
wait_until 5 active "$form1" || fail "the second start left Form1 inactive"
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) tray icons, expected 1"

echo "--- the first program killed: a new start runs normally"
kill -KILL "$first"
wait "$first" 2>/dev/null || true
wait_until 5 bash -c '! xwininfo -root -tree | grep -q "(\"tikomer\" \"Tikomer\")"' ||
  fail "the killed program's windows stayed"
if [ "$TIKOMER_SECOND_START_BUS" = none ]; then
  ls "$XDG_RUNTIME_DIR"/tikomer-*.pipe >/dev/null 2>&1 || fail "no pipe left behind to test with"
fi
start_program
third=$started
wait_until 10 has_window_named "Tikomer:" || fail "a start after the crash showed no Form1"
wait_until 10 icon_docked || fail "a start after the crash has no tray icon"
sleep 0.5
running "$third" || fail "a start after the crash ended"
# And it takes the second starts in its turn.
form1=$(window_named "Tikomer:")
click_client "$form1" 183 90 117 79
wait_until 5 hidden "$form1" || fail "Tray left Form1 on screen"
start_program
second=$started
expect_success "$second" "the start after the crash took no second start"
wait_until 5 shown "$form1" || fail "Form1 of the start after the crash did not come back"
click_client "$form1" 183 90 157 79 # "Konec"
expect_success "$third" "Konec did not end with 0"

echo "--- two starts at once"
start_program
one=$started
start_program
other=$started
wait_until 10 has_window_named "Tikomer:" || fail "neither start showed Form1"
wait_until 10 icon_docked || fail "no tray icon"
wait_until 10 bash -c "! kill -0 $one 2>/dev/null || ! kill -0 $other 2>/dev/null" ||
  fail "both starts run"
if running "$one"; then survivor=$one loser=$other; else survivor=$other loser=$one; fi
expect_success "$loser" "the start that gave way did not end with 0"
sleep 0.5
running "$survivor" || fail "no program runs"
[ "$(icon_count)" -eq 1 ] || fail "$(icon_count) tray icons, expected 1"
[ "$(form1_windows)" -eq 1 ] || fail "$(form1_windows) main windows, expected 1"
click_client "$(window_named "Tikomer:")" 183 90 157 79
expect_success "$survivor" "Konec did not end with 0"

echo "second start: all passed (screenshots in $shots)"
