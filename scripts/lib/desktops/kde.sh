# KDE Plasma 5.27 on Xvfb: kwin_x11, and plasmashell with its default panel (task manager and
# system tray, whose StatusNotifierItem host registers with kded5's watcher). Started directly, as
# startplasma-x11 would start them, without the session manager; the activity manager and the
# other services start on the session bus when plasmashell asks for them. The three start side by
# side: each takes seconds to read its settings and plug-ins on a fresh HOME.
source "$(dirname "${BASH_SOURCE[0]}")/_x11-session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/_kde-session.sh"

desktop_kde_start() {
  x11_desktop_xvfb || return 1
  kde_settings
  # Compositing on Xvfb is software OpenGL: seconds at the start and a core's share at every
  # repaint, for nothing a test looks at (the other desktops run without theirs too).
  printf '[Compositing]\nEnabled=false\n' >"$XDG_CONFIG_HOME/kwinrc"
  x11_desktop_spawn kwin_x11 --replace
  x11_desktop_spawn gdbus call --session --timeout 300 --dest org.kde.kded5 --object-path /kded \
    --method org.kde.kded5.loadModule statusnotifierwatcher
  x11_desktop_spawn plasmashell --no-respawn
  x11_desktop_wait_for_wm || return 1
  kde_wait_for_tray
}

desktop_kde_stop() { x11_desktop_stop; }
