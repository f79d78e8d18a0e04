# A throw-away X desktop for end-to-end tests: Xvfb on a display it picks itself, openbox as the
# window manager and, on request, trayer as the notification area. Source this file, then call
# desktop_start; everything it started is stopped by desktop_stop. The caller owns its traps: set
# one that calls desktop_stop before desktop_start, so that a start failing half-way is cleaned up.
#
#   desktop_start [--no-tray] [--size WxH]   exports DISPLAY
#   tray_start / tray_stop                   the notification area alone
#   display_freeze / display_thaw            the X server stops answering, as a slow one, and goes on
#   desktop_stop
#   desktop_bus_without NAME...              the session bus answers a start of each service with
#                                            a failure (for the plug-ins: helpers a test has no
#                                            use for, which wait seconds or outlive the bus)
#   desktop_end_in_reverse PID...            ends the processes last first, each before the next
#                                            (for the plug-ins, whose parts hang on parts gone)
#
# TIKOMER_DESKTOP names another desktop: scripts/lib/desktops/NAME.sh, sourced here, defines
# desktop_NAME_start (called once desktop_start has read its options into DESKTOP_TRAY, 1 or
# empty, and DESKTOP_SIZE; it exports DISPLAY or the compositor's variables as it needs) and
# desktop_NAME_stop. Empty or "openbox": the desktop above.

DESKTOP_PIDS=()
DESKTOP_TRAY_PID=
DESKTOP_PLUGIN=
desktop_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

desktop_start() {
  DESKTOP_TRAY=1 DESKTOP_SIZE=1280x800
  while [ $# -gt 0 ]; do
    case "$1" in
      --no-tray) DESKTOP_TRAY= ;;
      --size) DESKTOP_SIZE=$2; shift ;;
      *) echo "desktop_start: unknown option $1" >&2; return 2 ;;
    esac
    shift
  done

  local name=${TIKOMER_DESKTOP:-openbox}
  if [ "$name" != openbox ]; then
    case "$name" in
      *[!a-z0-9-]*) echo "desktop_start: no desktop named '$name'" >&2; return 2 ;;
    esac
    local plugin="$desktop_lib_dir/desktops/$name.sh"
    [ -f "$plugin" ] || { echo "desktop_start: no $plugin" >&2; return 2; }
    # shellcheck source=/dev/null
    source "$plugin"
    DESKTOP_PLUGIN=${name//-/_}
    "desktop_${DESKTOP_PLUGIN}_start"
    return
  fi

  # A server that a client cannot reach once it is up is reported and replaced once.
  local attempt
  for attempt in 1 2; do
    xvfb_start "$DESKTOP_SIZE" || return 1
    openbox_start && break
    [ "$attempt" -eq 1 ] || return 1
    desktop_stop_processes
    echo "starting another X server and openbox" >&2
  done
  [ -z "$DESKTOP_TRAY" ] || tray_start
}

# openbox on the X server just started; 1, with what openbox and the server printed, when it does
# not come to manage the screen.
openbox_start() {
  local log
  log=$(mktemp)
  openbox --sm-disable >"$log" 2>&1 &
  DESKTOP_PIDS+=($!)
  # openbox sets _NET_SUPPORTING_WM_CHECK once it manages the screen.
  if desktop_wait 30 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"; then
    rm -f "$log"
    return 0
  fi
  if kill -0 "${DESKTOP_PIDS[-1]}" 2>/dev/null; then
    echo "openbox did not start on $DISPLAY within 30 s" >&2
  else
    echo "openbox ended on $DISPLAY before it managed the screen" >&2
  fi
  cat "$log" >&2
  rm -f "$log"
  if kill -0 "${DESKTOP_PIDS[0]}" 2>/dev/null; then
    echo "its X server, PID ${DESKTOP_PIDS[0]}, runs; it listens on: $(ss -xlp | grep -F "pid=${DESKTOP_PIDS[0]}," | grep -o '@\?/tmp/.X11-unix/X[0-9]*' | tr '\n' ' ')" >&2
  else
    echo "its X server, PID ${DESKTOP_PIDS[0]}, has ended" >&2
  fi
  return 1
}

# desktop_wait SECONDS COMMAND...: polls the command until it succeeds; 1 on timeout. The waits
# are long, for a machine busy with other desktops.
desktop_wait() {
  local deadline=$((SECONDS + $1)) began
  shift
  while :; do
    began=$SECONDS
    "$@" >/dev/null 2>&1 && return 0
    [ "$began" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# A notification area is there once a program owns the screen's tray selection: a program started
# before would find none.
tray_selection_owned() {
  python3 -c '
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
display = x.XOpenDisplay(None)
sys.exit(0 if display and x.XGetSelectionOwner(display, x.XInternAtom(display, b"_NET_SYSTEM_TRAY_S0", 0)) else 1)'
}

# xvfb_start WxH: an X server on a free display, exported as DISPLAY; its PID is DESKTOP_PIDS[0].
# Servers started at the same moment can both report the same display, one of them then going on
# without the display's sockets: the server that listens on both, the file and the abstract one
# (which clients try first), is the one that owns the display.
xvfb_listens() { ss -xlp | grep -F " $2 " | grep -qF "pid=$1,"; }
xvfb_start() {
  local fifo display pid attempt
  for attempt in 1 2 3 4 5; do
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    pid=$!
    display=
    read -r -t 30 display <"$fifo" || true
    rm -f "$fifo"
    if [ -n "$display" ] && xvfb_listens "$pid" "/tmp/.X11-unix/X$display" &&
      xvfb_listens "$pid" "@/tmp/.X11-unix/X$display"; then
      DESKTOP_PIDS=("$pid" "${DESKTOP_PIDS[@]}")
      export DISPLAY=":$display"
      return 0
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "Xvfb did not start" >&2
  return 1
}

tray_start() {
  trayer --edge top --align right --widthtype pixel --width 200 --height 24 \
    --transparent false --tint 0x808080 >/dev/null 2>&1 &
  DESKTOP_TRAY_PID=$!
  desktop_wait 30 tray_selection_owned || { echo "trayer did not start" >&2; return 1; }
}

display_freeze() { kill -STOP "${DESKTOP_PIDS[0]}"; }
display_thaw() { kill -CONT "${DESKTOP_PIDS[0]}"; }

# The stopped processes' statuses are no failure of the caller's, hence the "|| true".
tray_stop() {
  [ -n "$DESKTOP_TRAY_PID" ] || return 0
  kill "$DESKTOP_TRAY_PID" 2>/dev/null || true
  wait "$DESKTOP_TRAY_PID" 2>/dev/null || true
  DESKTOP_TRAY_PID=
}

desktop_stop() {
  if [ -n "$DESKTOP_PLUGIN" ]; then
    local plugin=$DESKTOP_PLUGIN
    DESKTOP_PLUGIN=
    "desktop_${plugin}_stop"
    return
  fi
  # A frozen X server would hold the signal that ends it until it went on.
  [ ${#DESKTOP_PIDS[@]} -eq 0 ] || display_thaw 2>/dev/null || true
  tray_stop
  desktop_stop_processes
}

# Service files in XDG_DATA_HOME come before the system's; the bus reads them on reloading.
desktop_bus_without() {
  local services=${XDG_DATA_HOME:?}/dbus-1/services name
  mkdir -p "$services"
  for name in "$@"; do
    printf '[D-BUS Service]\nName=%s\nExec=/bin/false\n' "$name" >"$services/$name.service"
  done
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.ReloadConfig >/dev/null
}

desktop_end_in_reverse() {
  local i
  for ((i = $#; i >= 1; i--)); do
    kill "${!i}" 2>/dev/null || true
    wait "${!i}" 2>/dev/null || true
  done
}

desktop_stop_processes() {
  local pid
  for pid in "${DESKTOP_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${DESKTOP_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  DESKTOP_PIDS=()
}
