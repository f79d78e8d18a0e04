# A throw-away X desktop for end-to-end tests: Xvfb on a display it picks itself, openbox as the
# window manager and, on request, trayer as the notification area. Source this file, then call
# desktop_start; everything it started is stopped by desktop_stop. The caller owns its traps: set
# one that calls desktop_stop before desktop_start, so that a start failing half-way is cleaned up.
#
#   desktop_start [--no-tray] [--size WxH]   exports DISPLAY
#   tray_start / tray_stop                   the notification area alone
#   display_freeze / display_thaw            the X server stops answering, as a slow one, and goes on
#   desktop_stop

DESKTOP_PIDS=()
DESKTOP_TRAY_PID=

desktop_start() {
  local tray=1 size=1280x800
  while [ $# -gt 0 ]; do
    case "$1" in
      --no-tray) tray= ;;
      --size) size=$2; shift ;;
      *) echo "desktop_start: unknown option $1" >&2; return 2 ;;
    esac
    shift
  done

  local fifo display
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  DESKTOP_PIDS+=($!)
  read -r -t 15 display <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$display"

  openbox --sm-disable >/dev/null 2>&1 &
  DESKTOP_PIDS+=($!)
  # openbox sets _NET_SUPPORTING_WM_CHECK once it manages the screen.
  local i
  for i in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  [ -z "$tray" ] || tray_start
}

tray_start() {
  trayer --edge top --align right --widthtype pixel --width 200 --height 24 \
    --transparent false --tint 0x808080 >/dev/null 2>&1 &
  DESKTOP_TRAY_PID=$!
  local i
  for i in $(seq 50); do
    xwininfo -root -tree 2>/dev/null | grep -qi trayer && break
    sleep 0.1
  done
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
  # A frozen X server would hold the signal that ends it until it went on.
  [ ${#DESKTOP_PIDS[@]} -eq 0 ] || display_thaw 2>/dev/null || true
  tray_stop
  local pid
  for pid in "${DESKTOP_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${DESKTOP_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  DESKTOP_PIDS=()
}
