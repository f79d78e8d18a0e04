# KDE Plasma 5.27 on Xvfb: kwin_x11, and plasmashell with its default panel (task manager and
# system tray, whose StatusNotifierItem host registers with kded5's watcher). Started directly, as
# startplasma-x11 would start them, without the session manager; the activity manager and the
# other services start on the session bus when plasmashell asks for them. The three start side by
# side: each takes seconds to read its settings and plug-ins on a fresh HOME.
source "$(dirname "${BASH_SOURCE[0]}")/_x11-session.sh"

desktop_kde_start() {
  x11_desktop_xvfb || return 1
  # No screen locker after five minutes without input, no splash screen to wait for.
  mkdir -p "${XDG_CONFIG_HOME:?}"
  printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >"$XDG_CONFIG_HOME/kscreenlockerrc"
  printf '[KSplash]\nEngine=none\nTheme=None\n' >"$XDG_CONFIG_HOME/ksplashrc"
  # Compositing on Xvfb is software OpenGL: seconds at the start and a core's share at every
  # repaint, for nothing a test looks at (the other desktops run without theirs too).
  printf '[Compositing]\nEnabled=false\n' >"$XDG_CONFIG_HOME/kwinrc"
  # kded5 would load its every module at its start, for devices, networks and settings a test has
  # none of: only the watcher, which a session's start-up loads, and which is asked for here.
  local module modules=(/usr/lib/*/qt5/plugins/kf5/kded/*.so)
  modules=("${modules[@]##*/}")
  for module in "${modules[@]%.so}"; do
    [ "$module" = statusnotifierwatcher ] || printf '[Module-%s]\nautoload=false\n' "$module"
  done >"$XDG_CONFIG_HOME/kded5rc"
  export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
  dbus-update-activation-environment XDG_CURRENT_DESKTOP KDE_FULL_SESSION KDE_SESSION_VERSION

  x11_desktop_spawn kwin_x11 --replace
  x11_desktop_spawn gdbus call --session --timeout 300 --dest org.kde.kded5 --object-path /kded \
    --method org.kde.kded5.loadModule statusnotifierwatcher
  x11_desktop_spawn plasmashell --no-respawn
  x11_desktop_wait_for_wm || return 1
  # This watcher says a host is registered whether or not one is: the tray is there once the
  # watcher and plasmashell's host own their names.
  local i
  for i in $(seq 900); do
    kde_owns org.kde.StatusNotifierWatcher && kde_owns 'org.kde.StatusNotifierHost-[0-9]*' &&
      return 0
    sleep 0.1
  done
  echo "plasmashell's system tray did not come up" >&2
  return 1
}

# kde_owns PATTERN: a bus name matching the pattern is owned.
kde_owns() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.ListNames | grep -q "'$1'"
}

desktop_kde_stop() { x11_desktop_stop; }
