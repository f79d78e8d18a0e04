# sway on a headless output, with waybar along the top as its panel and tray host (waybar's tray
# is a StatusNotifierItem host and watcher). Native Wayland only: no XWayland, no DISPLAY. sway
# refuses to run as root: call this as an unprivileged user (desktop_sway_user gives one), on the
# D-Bus session bus the programs under test will use. Source this file.
#
#   desktop_sway_start [--no-tray] [--size WxH]
#                       exports WAYLAND_DISPLAY, SWAYSOCK and XDG_RUNTIME_DIR; --no-tray: no waybar
#   desktop_sway_stop
#   desktop_sway_user   the name of an unprivileged user to run sway as (made once, as root)

source "$(dirname "${BASH_SOURCE[0]}")/../status-notifier.sh"

DESKTOP_SWAY_PIDS=()
DESKTOP_SWAY_DIR=

desktop_sway_start() {
  local tray=$DESKTOP_TRAY size=$DESKTOP_SIZE
  [ "$(id -u)" -ne 0 ] || { echo "desktop_sway_start: sway does not run as root" >&2; return 1; }

  DESKTOP_SWAY_DIR=$(mktemp -d)
  # A runtime folder of the session's own: its sockets cannot meet another session's.
  export XDG_RUNTIME_DIR=$DESKTOP_SWAY_DIR/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  cat >"$DESKTOP_SWAY_DIR/config" <<CONFIG
output HEADLESS-1 resolution $size position 0 0
xwayland disable
default_border normal
CONFIG
  cat >"$DESKTOP_SWAY_DIR/waybar.json" <<'CONFIG'
{ "layer": "top", "position": "top", "height": 26, "modules-left": ["sway/workspaces"],
  "modules-right": ["tray"], "tray": { "icon-size": 18, "spacing": 4 } }
CONFIG
  unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK
  WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$DESKTOP_SWAY_DIR/config" >"$DESKTOP_SWAY_DIR/sway.log" 2>&1 &
  DESKTOP_SWAY_PIDS+=($!)
  local i socket
  for i in $(seq 300); do
    socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n')
    SWAYSOCK=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'sway-ipc.*')
    if [ -n "$socket" ] && [ -n "$SWAYSOCK" ] &&
      swaymsg -s "$SWAYSOCK" -t get_version >/dev/null 2>&1; then
      # With what a login manager tells the session's programs.
      export WAYLAND_DISPLAY=$socket SWAYSOCK XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway
      break
    fi
    kill -0 "${DESKTOP_SWAY_PIDS[0]}" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "sway did not start:" >&2
    cat "$DESKTOP_SWAY_DIR/sway.log" >&2
    return 1
  fi
  [ -n "$tray" ] || return 0
  # waybar's own watcher answers on the bus once its tray module is up. Without GVfs, which GIO
  # would start on the bus, and off the accessibility bus, where only the program is looked for.
  GIO_USE_VFS=local NO_AT_BRIDGE=1 waybar -c "$DESKTOP_SWAY_DIR/waybar.json" \
    >"$DESKTOP_SWAY_DIR/waybar.log" 2>&1 &
  DESKTOP_SWAY_PIDS+=($!)
  desktop_wait 30 host_registered && return 0
  echo "waybar's tray did not come up:" >&2
  cat "$DESKTOP_SWAY_DIR/waybar.log" >&2
  return 1
}

desktop_sway_stop() {
  local pid
  for pid in "${DESKTOP_SWAY_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${DESKTOP_SWAY_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  DESKTOP_SWAY_PIDS=()
  [ -z "$DESKTOP_SWAY_DIR" ] || rm -rf "$DESKTOP_SWAY_DIR"
  DESKTOP_SWAY_DIR=
}

desktop_sway_user() {
  local user=tikomer-desktop
  id -u "$user" >/dev/null 2>&1 ||
    as_root useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
      "$user"
  echo "$user"
}
