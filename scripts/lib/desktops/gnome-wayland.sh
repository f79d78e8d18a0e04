# GNOME on native Wayland: gnome-shell on a headless virtual monitor, with XWayland and the
# AppIndicator extension (the only tray GNOME has). --unsafe-mode opens org.gnome.Shell.Eval and
# the screenshot interface to tests. gnome-shell wants a system bus: a private bus stands in for
# it. Call this as an unprivileged user, on the D-Bus session bus the programs under test will
# use, with HOME and XDG_CONFIG_HOME of the session's own (the settings are written there).
# Source this file.
#
#   desktop_gnome_wayland_start [--no-tray] [--size WxH]
#                        exports WAYLAND_DISPLAY, DISPLAY and XAUTHORITY (XWayland's),
#                        XDG_RUNTIME_DIR; --no-tray: without the AppIndicator extension
#   desktop_gnome_wayland_stop
#   gnome_shell_eval JS  the shell's answer (JSON), or a failure
source "$(dirname "${BASH_SOURCE[0]}")/_gnome-session.sh"

source "$(dirname "${BASH_SOURCE[0]}")/../status-notifier.sh"

DESKTOP_GNOME_WAYLAND_PIDS=()
DESKTOP_GNOME_WAYLAND_DIR=

desktop_gnome_wayland_start() {
  local tray=$DESKTOP_TRAY size=$DESKTOP_SIZE
  DESKTOP_GNOME_WAYLAND_DIR=$(mktemp -d)
  local dir=$DESKTOP_GNOME_WAYLAND_DIR
  export XDG_RUNTIME_DIR=$dir/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  gnome_system_bus "$dir/system-bus" || return 1
  DESKTOP_GNOME_WAYLAND_PIDS+=("$GNOME_SYSTEM_BUS_PID")
  gnome_shell_settings "$tray"

  unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET
  gnome-shell --wayland --headless --virtual-monitor "$size" --unsafe-mode \
    --wayland-display=wayland-gnome >"$dir/gnome-shell.log" 2>&1 &
  DESKTOP_GNOME_WAYLAND_PIDS+=($!)
  local i display=
  for i in $(seq 300); do
    display=$(gnome_shell_eval 'GLib.getenv("DISPLAY")' 2>/dev/null) && [ -n "$display" ] &&
      [ "$display" != '""' ] && break
    kill -0 "${DESKTOP_GNOME_WAYLAND_PIDS[1]}" 2>/dev/null || break
    display=
    sleep 0.1
  done
  if [ -z "$display" ]; then
    echo "gnome-shell did not start:" >&2
    cat "$dir/gnome-shell.log" >&2
    return 1
  fi
  # What a login manager tells the session's programs.
  export WAYLAND_DISPLAY=wayland-gnome DISPLAY=${display//\"/} XDG_SESSION_TYPE=wayland \
    XDG_CURRENT_DESKTOP=GNOME
  # XWayland lets in the clients that show mutter's key.
  local key
  key=$(gnome_shell_eval 'GLib.getenv("XAUTHORITY")')
  export XAUTHORITY=${key//\"/}
  gnome_shell_wait_ready "${DESKTOP_GNOME_WAYLAND_PIDS[1]}" || return 1
  [ -n "$tray" ] || return 0
  # The extension's watcher, on the session bus, is the tray.
  desktop_wait 30 host_registered && return 0
  echo "the AppIndicator extension's tray did not come up:" >&2
  cat "$dir/gnome-shell.log" >&2
  return 1
}

desktop_gnome_wayland_stop() {
  desktop_end_in_reverse "${DESKTOP_GNOME_WAYLAND_PIDS[@]}"
  DESKTOP_GNOME_WAYLAND_PIDS=()
  [ -z "$DESKTOP_GNOME_WAYLAND_DIR" ] || rm -rf "$DESKTOP_GNOME_WAYLAND_DIR"
  DESKTOP_GNOME_WAYLAND_DIR=
}
