# LXQt 1.2 on Xvfb: openbox, as LXQt's default window manager, and lxqt-panel with its task bar,
# its StatusNotifierItem host (which is the watcher too) and its XEmbed tray.
source "$(dirname "${BASH_SOURCE[0]}")/_x11-session.sh"

desktop_lxqt_start() {
  x11_desktop_xvfb || return 1
  mkdir -p "${XDG_CONFIG_HOME:?}/lxqt"
  cat >"$XDG_CONFIG_HOME/lxqt/panel.conf" <<'PANEL'
[General]
__userfile__=true

[panel1]
plugins=taskbar, statusnotifier, tray
position=Bottom
desktop=0

[taskbar]
type=taskbar
groupingEnabled=false

[statusnotifier]
alignment=Right
type=statusnotifier

[tray]
alignment=Right
type=tray
PANEL
  x11_desktop_spawn openbox --sm-disable
  x11_desktop_wait_for_wm || return 1
  x11_desktop_spawn lxqt-panel
  x11_desktop_wait_for_tray
}

desktop_lxqt_stop() { x11_desktop_stop; }
