# KDE Plasma 5.27 on native Wayland: kwin_wayland on a virtual output, with XWayland as a Plasma
# session has it, and plasmashell with its default panel (task manager and system tray, whose
# StatusNotifierItem host registers with kded5's watcher), a Wayland client of KWin's. Started
# directly, as startplasma-wayland would start them, without the session manager; the services
# plasmashell asks for start on the session bus. Call this on the D-Bus session bus the programs
# under test will use, with HOME and XDG_CONFIG_HOME of the session's own (the settings are
# written there). Source this file.
#
#   desktop_kde_wayland_start   exports WAYLAND_DISPLAY, DISPLAY and XAUTHORITY (XWayland's),
#                               XDG_RUNTIME_DIR
#   desktop_kde_wayland_stop
source "$(dirname "${BASH_SOURCE[0]}")/_kde-session.sh"

DESKTOP_KDE_WAYLAND_PIDS=()
DESKTOP_KDE_WAYLAND_DIR=

desktop_kde_wayland_start() {
  local size=$DESKTOP_SIZE
  DESKTOP_KDE_WAYLAND_DIR=$(mktemp -d)
  local dir=$DESKTOP_KDE_WAYLAND_DIR
  export XDG_RUNTIME_DIR=$dir/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  kde_settings
  # The packaged kwin_wayland carries a file capability (cap_sys_resource), which a container may
  # refuse to execute ("Operation not permitted"); a copy carries none and runs without it.
  cp /usr/bin/kwin_wayland "$dir/kwin_wayland"
  # KWin starts the applications it is given once XWayland is up, with XWayland's display.
  printf '#!/bin/sh\nenv | grep -E "^(DISPLAY|XAUTHORITY)=" >"%s.part" && mv "%s.part" "%s"\n' \
    "$dir/x11" "$dir/x11" "$dir/x11" >"$dir/x11.sh"
  chmod +x "$dir/x11.sh"

  unset DISPLAY XAUTHORITY WAYLAND_DISPLAY WAYLAND_SOCKET
  "$dir/kwin_wayland" --virtual --xwayland --socket wayland-kde --width "${size%x*}" \
    --height "${size#*x}" --no-lockscreen "$dir/x11.sh" >"$dir/kwin.log" 2>&1 &
  DESKTOP_KDE_WAYLAND_PIDS+=($!)
  desktop_wait 30 kwin_up_or_ended "$dir/x11" "${DESKTOP_KDE_WAYLAND_PIDS[0]}" || true
  if [ ! -s "$dir/x11" ]; then
    echo "kwin_wayland did not start:" >&2
    cat "$dir/kwin.log" >&2
    return 1
  fi
  local line
  while read -r line; do
    export "${line?}"
  done <"$dir/x11"
  # What a login manager tells the session's programs, and the services the bus starts for them.
  export WAYLAND_DISPLAY=wayland-kde XDG_SESSION_TYPE=wayland
  dbus-update-activation-environment XDG_RUNTIME_DIR WAYLAND_DISPLAY DISPLAY XAUTHORITY \
    XDG_SESSION_TYPE

  gdbus call --session --timeout 300 --dest org.kde.kded5 --object-path /kded \
    --method org.kde.kded5.loadModule statusnotifierwatcher >>"$dir/plasma.log" 2>&1 &
  DESKTOP_KDE_WAYLAND_PIDS+=($!)
  QT_QPA_PLATFORM=wayland plasmashell --no-respawn >>"$dir/plasma.log" 2>&1 &
  DESKTOP_KDE_WAYLAND_PIDS+=($!)
  kde_wait_for_tray && return 0
  cat "$dir/plasma.log" >&2
  return 1
}

# kwin_up_or_ended FILE PID: XWayland's display is written to FILE, or KWin has ended.
kwin_up_or_ended() { [ -s "$1" ] || ! kill -0 "$2" 2>/dev/null; }

desktop_kde_wayland_stop() {
  desktop_end_in_reverse "${DESKTOP_KDE_WAYLAND_PIDS[@]}"
  DESKTOP_KDE_WAYLAND_PIDS=()
  [ -z "$DESKTOP_KDE_WAYLAND_DIR" ] || rm -rf "$DESKTOP_KDE_WAYLAND_DIR"
  DESKTOP_KDE_WAYLAND_DIR=
}
