# GNOME 43 on Xvfb: gnome-shell as the X11 window and compositing manager (mutter) with its top
# bar, and the AppIndicator extension, the only tray GNOME has, whose watcher is on the session
# bus. --unsafe-mode opens org.gnome.Shell.Eval to the tests.
source "$(dirname "${BASH_SOURCE[0]}")/_x11-session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/_gnome-session.sh"

desktop_gnome_x11_start() {
  x11_desktop_xvfb || return 1
  gnome_system_bus "${XDG_RUNTIME_DIR:?}/system-bus" || return 1
  DESKTOP_PIDS+=("$GNOME_SYSTEM_BUS_PID")
  gnome_without_portal
  gnome_shell_settings "$DESKTOP_TRAY"
  # What a login manager tells the session's programs.
  export XDG_SESSION_TYPE=x11 XDG_CURRENT_DESKTOP=GNOME
  x11_desktop_spawn gnome-shell --x11 --replace --unsafe-mode
  gnome_shell_wait_ready "${DESKTOP_PIDS[-1]}" || return 1
  [ -z "$DESKTOP_TRAY" ] || x11_desktop_wait_for_tray
}

desktop_gnome_x11_stop() { x11_desktop_stop; }
