# What the KDE Plasma plug-ins share, on X11 and on Wayland: the session's settings and the wait
# for plasmashell's system tray. Sourced by the plug-ins; the settings go into the case's
# XDG_CONFIG_HOME, the session's variables to the bus's activation environment too.
#
#   kde_settings        no screen locker, no splash screen, kded5 with only its watcher, and the
#                       variables by which Plasma's programs know its session
#   kde_owns PATTERN    a bus name matching the pattern is owned
#   kde_wait_for_tray   until kded5's watcher and plasmashell's host own their names

kde_settings() {
  # No screen locker after five minutes without input, no splash screen to wait for.
  mkdir -p "${XDG_CONFIG_HOME:?}"
  printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >"$XDG_CONFIG_HOME/kscreenlockerrc"
  printf '[KSplash]\nEngine=none\nTheme=None\n' >"$XDG_CONFIG_HOME/ksplashrc"
  # kded5 would load its every module at its start, for devices, networks and settings a test has
  # none of: only the watcher, which a session's start-up loads, and which is asked for here.
  local module modules=(/usr/lib/*/qt5/plugins/kf5/kded/*.so)
  modules=("${modules[@]##*/}")
  for module in "${modules[@]%.so}"; do
    [ "$module" = statusnotifierwatcher ] || printf '[Module-%s]\nautoload=false\n' "$module"
  done >"$XDG_CONFIG_HOME/kded5rc"
  # The bus starts the splash screen's service and the notifications' as a helper that waits up to
  # a minute for the name to be taken, past the bus's end, holding the case's output open: the
  # splash screen never comes, and plasmashell takes the notifications' name itself, at times
  # before the helper looks. KDE Connect's daemon, which plasmashell starts, is the one that asks
  # for the notifications, and it looks for phones on the network.
  desktop_bus_without org.kde.KSplash org.freedesktop.Notifications org.kde.kdeconnect
  export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
  dbus-update-activation-environment XDG_CURRENT_DESKTOP KDE_FULL_SESSION KDE_SESSION_VERSION
}

kde_owns() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.ListNames | grep -q "'$1'"
}

# This watcher says a host is registered whether or not one is: the tray is there once the
# watcher and plasmashell's host own their names.
kde_tray_up() {
  kde_owns org.kde.StatusNotifierWatcher && kde_owns 'org.kde.StatusNotifierHost-[0-9]*'
}
kde_wait_for_tray() {
  desktop_wait 90 kde_tray_up && return 0
  echo "plasmashell's system tray did not come up" >&2
  return 1
}
