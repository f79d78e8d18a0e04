# What the X11 desktop plug-ins share: their X server, the processes they started, and the wait for
# the window manager and the panel's notification area. Sourced by each plug-in; the desktop's own
# settings go into the case's XDG_CONFIG_HOME, which e2e_case made for it.
#
#   x11_desktop_xvfb               the X server, exported as DISPLAY
#   x11_desktop_spawn COMMAND...   starts a part of the desktop; stopped by x11_desktop_stop
#   x11_desktop_wait_for_wm        until a window manager manages the screen
#   x11_desktop_wait_for_tray      until a StatusNotifierItem host is registered on the bus
#   x11_desktop_stop               the parts in reverse order, then the X server

X11_DESKTOP_LOG=${X11_DESKTOP_LOG:-/dev/null}

# Two servers that start at the same moment can pick the same display: one at a time, each then
# answering on its display before the next starts. The lock is the user's own: another user's
# would not be writable.
x11_desktop_xvfb() {
  local lock status=0
  exec {lock}>"${TMPDIR:-/tmp}/tikomer-xvfb-$(id -u).lock"
  flock "$lock"
  xvfb_start "$DESKTOP_SIZE" && wait_until 10 xdpyinfo || status=$?
  flock -u "$lock"
  exec {lock}>&-
  [ "$status" -eq 0 ] || { echo "Xvfb did not start" >&2; return "$status"; }
  # The bus came before the display: services it starts (MATE's applets) need DISPLAY.
  dbus-update-activation-environment DISPLAY
}

# GIO's virtual file systems would start gvfs, whose FUSE mount outlives the session's folders.
x11_desktop_spawn() {
  GIO_USE_VFS=local GVFS_DISABLE_FUSE=1 "$@" >>"$X11_DESKTOP_LOG" 2>&1 &
  DESKTOP_PIDS+=($!)
}

x11_desktop_wait_for_wm() {
  local i
  for i in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "no window manager came up on $DISPLAY" >&2
  return 1
}

x11_desktop_watcher_has_host() {
  gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
    IsStatusNotifierHostRegistered 2>/dev/null | grep -q true
}

x11_desktop_wait_for_tray() {
  local i
  for i in $(seq 300); do
    x11_desktop_watcher_has_host && return 0
    sleep 0.1
  done
  echo "no StatusNotifierItem host came up" >&2
  return 1
}

# The X server, DESKTOP_PIDS[0], goes last: the others may hang on a display that is gone.
x11_desktop_stop() {
  desktop_end_in_reverse "${DESKTOP_PIDS[@]}"
  DESKTOP_PIDS=()
}
