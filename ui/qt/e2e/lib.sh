# What every end-to-end case of the Qt program shares. A case is a script that sources this file
# and calls e2e_case "$@" first; its arguments are the program's path and a folder for its
# screenshots and logs. e2e_case gives the case a known state of its own: a fresh HOME and XDG
# folders, a D-Bus session bus (which starts the accessibility bus on demand), no desktop yet.
# Everything the case starts through these helpers is stopped when it exits, however it exits.
# The waits are long: they wait for what must happen, also on a busy machine running cases side by
# side, and measure no speed.
#
#   e2e_case PROGRAM SHOTS    sets $program and $shots
#   e2e_defer COMMAND...      runs COMMAND at the case's end, before the desktop stops
#   fail MESSAGE              a screenshot of the screen (failure.png), the message, exit 1
#   shot NAME                 a screenshot of the screen, SHOTS/NAME.png
#   start_program [--no-a11y] the program in the background, accessible; its PID in $app_pid
#   expect_exit STATUS [PID]  waits for the program to end with STATUS
#   wait_for_form1            waits for the main window and the tray icon; sets $form1
#   centre_of WINDOW ROLE NAME    the control's centre on the screen, "X Y", found by its name
#   click_control WINDOW ROLE NAME   a left click at that centre, as a user clicks
#   press_control WINDOW ROLE NAME   the control's action through the accessibility bus
#   is_enabled WINDOW ROLE NAME      the control takes input (no box holds its window disabled)
#   close_box TITLE KEY       the box's key closed the box of that title
#   tray_icon / icon_docked / click_tray_icon   the program's icon in the XEmbed notification area
set -euo pipefail
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$e2e_dir/../../../scripts/lib/desktop-session.sh"
source "$e2e_dir/../../../scripts/lib/xdotool-helpers.sh"

E2E_DEFERRED=()
E2E_PIDS=()
app_pid=

e2e_case() {
  program=$(realpath "$1")
  shots=${2:?"usage: $0 PROGRAM SHOTS"}
  mkdir -p "$shots"
  shots=$(realpath "$shots")
  if [ -z "${TIKOMER_E2E_SESSION:-}" ]; then
    # The environment is made before the bus starts: services it starts inherit the bus's. GIO's
    # virtual file systems stay off: gvfs, started for a tray host, would leave a FUSE mount in
    # the runtime folder that stops its removal.
    local home status=0
    home=$(mktemp -d)
    mkdir -m 700 "$home/runtime"
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
      -u SESSION_MANAGER -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
      TIKOMER_E2E_SESSION=1 GIO_USE_VFS=local GVFS_DISABLE_FUSE=1 \
      HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
      XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
      XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" \
      dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$home"
    exit "$status"
  fi
  trap e2e_cleanup EXIT
  # A step that fails where the case checks nothing still names itself.
  set -E
  trap 'e2e_step_failed $? $LINENO "$BASH_COMMAND"' ERR
  echo "--- $(basename "$0" .sh)"
}

e2e_step_failed() {
  echo "FAIL: $(basename "$0" .sh): line $2: '$3' ended with status $1" >&2
}

e2e_defer() { E2E_DEFERRED+=("$(printf '%q ' "$@")"); }

e2e_cleanup() {
  local status=$? pid command
  for pid in "${E2E_PIDS[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
  done
  for command in "${E2E_DEFERRED[@]}"; do
    eval "$command" || true
  done
  # Outside "set -e": stopping a service reports the signal that ended it.
  desktop_stop || true
  if [ "$status" -eq 0 ]; then echo "passed (screenshots in $shots)"; fi
}

shot() { import -window root "$shots/$1.png"; }

fail() {
  echo "FAIL: $(basename "$0" .sh): $*" >&2
  [ -z "${DISPLAY:-}" ] || shot failure 2>/dev/null || true
  exit 1
}

# Accessible from the start, as under a screen reader, so that its controls are found by their
# names; with --no-a11y as most users run it, for the cases that need no control.
start_program() {
  local a11y=QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  [ "${1:-}" != --no-a11y ] || a11y=TIKOMER_E2E_SESSION=1
  env "$a11y" "$program" >>"$shots/program.log" 2>&1 &
  app_pid=$!
  E2E_PIDS+=("$app_pid")
}

running() { kill -0 "$1" 2>/dev/null; }
program_exited() { ! running "$app_pid"; }

expect_exit() {
  local pid=${2:-$app_pid} status=0
  wait_until 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "the program did not end"
  wait "$pid" || status=$?
  [ "$pid" != "$app_pid" ] || app_pid=
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

in_client_list() { xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$1")"; }
not_in_client_list() { ! in_client_list "$1"; }
is_viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
not_viewable() { ! is_viewable "$1"; }
is_unmapped() { xwininfo -id "$1" | grep -q 'IsUnMapped'; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
no_window_named() { ! has_window_named "$1"; }
# Each box is a window of its own: the next one, a second later, has the same title.
window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# close_box TITLE KEY: the box's key, then the box has gone from the screen.
close_box() {
  local box
  box=$(window_named "$1")
  [ -n "$box" ] || fail "no box \"$1\" to close"
  press "$box" "$2"
  wait_until 10 window_gone "$box"
}
no_program_window() { ! xwininfo -root -tree | grep -q '("tikomer" "Tikomer")'; }

position() { xdotool getwindowgeometry "$1" | awk '/Position/ {print $2}'; }
at_position() { [ "$(position "$1")" = "$2" ]; }

# The screen position of WINDOW's client area's top left corner, as "X Y".
client_origin() {
  xwininfo -id "$1" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

# The centre of a window on the screen, as "X Y".
window_centre() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print int(x + w / 2), int(y + h / 2)}'
}

# drag WINDOW X Y: the user drags the window by its caption bar until its client area's top left
# corner is at (X, Y).
drag() {
  local left top
  read -r left top < <(client_origin "$1")
  xdotool mousemove $((left + 40)) $((top - 8)) sleep 0.1 mousedown 1 sleep 0.1 \
    mousemove $((left + 50)) "$top" sleep 0.1 mousemove $(($2 + 40)) $(($3 - 8)) sleep 0.1 mouseup 1
  wait_until 10 bash -c "xwininfo -id $1 | grep -q 'Absolute upper-left X: *$2\$'"
}

# The windows' accessible names are their titles; the program is the one started last.
atspi() { /usr/bin/python3 "$e2e_dir/atspi.py" "$app_pid" "$@"; }
centre_of() { atspi centre "$@" || fail "no $2 \"$3\" in \"$1\""; }
click_control() {
  local x y
  read -r x y < <(centre_of "$@")
  [ -n "$y" ] || fail "no $2 \"$3\" in \"$1\""
  click_at "$x" "$y"
}
press_control() { atspi press "$@" || fail "could not press $2 \"$3\" in \"$1\""; }
is_enabled() { atspi state "$@" | grep -qx enabled; }

# The tray icon: the program's 22 x 22 window, embedded in the notification area and mapped.
tray_icon() {
  local id
  for id in $(xwininfo -root -tree | awk '/\("tikomer" "Tikomer"\)/ && / 22x22\+/ {print $1}'); do
    if is_viewable "$id"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
icon_docked() { tray_icon >/dev/null; }
click_tray_icon() {
  local x y
  read -r x y < <(window_centre "$(tray_icon)")
  xdotool mousemove "$x" "$y" click 1
}

# Form1 on screen, its controls on the accessibility bus and its icon in the tray.
wait_for_form1() {
  wait_until 30 has_window_named "Tikomer:" || fail "Form1 did not appear"
  form1=$(window_named "Tikomer:")
  atspi window "Tikomer:" || fail "Form1 is not on the accessibility bus"
  wait_until 30 icon_docked || fail "the tray icon did not dock"
}

# The display counts: two pictures of Form1 a second and a bit apart differ.
display_counts() {
  import -window "$form1" "$shots/count-1.png"
  sleep 1.1
  import -window "$form1" "$shots/count-2.png"
  local changed
  changed=$(compare -metric AE "$shots/count-1.png" "$shots/count-2.png" null: 2>&1 || true)
  [ "${changed%% *}" != 0 ]
}
