# MATE 1.26 on Xvfb: marco, and mate-panel with its default layout: the notification area (a
# StatusNotifierItem watcher and host, and an XEmbed tray) at the top, the window list at the
# bottom. The applets and dconf, which holds the layout, start on the session bus.
source "$(dirname "${BASH_SOURCE[0]}")/_x11-session.sh"

desktop_mate_start() {
  x11_desktop_xvfb || return 1
  x11_desktop_spawn marco --no-composite --sm-disable
  x11_desktop_wait_for_wm || return 1
  x11_desktop_spawn mate-panel
  x11_desktop_wait_for_tray
}

desktop_mate_stop() { x11_desktop_stop; }
