# What the desktops built on GNOME's shell share (gnome-shell on X11 and on Wayland, Cinnamon):
# the system bus they will not start without, and for gnome-shell its settings and readiness.
# Sourced by the plug-ins; the settings go to the session's dconf, on its own HOME.
#
#   gnome_system_bus SOCKET       a private bus standing in for the system bus, exported as
#                                 DBUS_SYSTEM_BUS_ADDRESS; its PID in GNOME_SYSTEM_BUS_PID
#   gnome_without_portal          the desktop portal, which the shells' helpers start, off
#   gnome_shell_settings [TRAY]   no lock, no blanking, no first-start tour; with TRAY non-empty
#                                 the AppIndicator extension, GNOME's only tray, on
#   gnome_shell_eval JS           the shell's answer (JSON), or a failure; needs --unsafe-mode
#   gnome_shell_wait_ready PID    until the shell has started, then out of the overview it starts
#                                 in, where no window has the focus; fails if PID ends first

gnome_system_bus() {
  dbus-daemon --session --address="unix:path=$1" --nofork --nopidfile >/dev/null 2>&1 &
  GNOME_SYSTEM_BUS_PID=$!
  export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$1
  local i
  for i in $(seq 100); do
    [ ! -S "$1" ] || return 0
    sleep 0.1
  done
  echo "the stand-in system bus did not start" >&2
  return 1
}

# Its document portal leaves a FUSE mount in the runtime folder that stops the folder's removal,
# and its back ends wait seconds for services that cannot run here; the program does not use it.
gnome_without_portal() {
  desktop_bus_without org.freedesktop.portal.Desktop org.freedesktop.portal.Documents
}

gnome_shell_settings() {
  gsettings set org.gnome.desktop.session idle-delay 0
  gsettings set org.gnome.desktop.screensaver lock-enabled false
  gsettings set org.gnome.shell welcome-dialog-last-shown-version '999'
  [ -z "${1:-}" ] ||
    gsettings set org.gnome.shell enabled-extensions "['ubuntu-appindicators@ubuntu.com']"
}

gnome_shell_eval() {
  local reply
  reply=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval "$1") || return 1
  [[ $reply == "(true, "* ]] || return 1
  reply=${reply#(true, \'}
  printf '%s\n' "${reply%\')}"
}

# The waits are long: under software rendering on two busy cores the shell takes a minute.
gnome_shell_wait_ready() {
  local i
  for i in $(seq 1200); do
    [ "$(gnome_shell_eval 'Main.layoutManager._startingUp' 2>/dev/null)" != false ] || break
    kill -0 "$1" 2>/dev/null || { echo "gnome-shell ended while starting" >&2; return 1; }
    [ "$i" -lt 1200 ] || { echo "gnome-shell did not finish starting" >&2; return 1; }
    sleep 0.1
  done
  gnome_shell_eval 'Main.overview.hide()' >/dev/null || return 1
  for i in $(seq 100); do
    [ "$(gnome_shell_eval 'Main.overview.visible')" = false ] && return 0
    sleep 0.1
  done
  echo "gnome-shell did not leave its overview" >&2
  return 1
}
