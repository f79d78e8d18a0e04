#!/usr/bin/env bash
# One behaviour of the real program on a Wayland desktop (TIKOMER_DESKTOP: sway, the default,
# gnome-wayland or kde-wayland), in a session of its own: the compositor and its tray, a D-Bus
# session bus and the accessibility bus it starts, stopped after. sway does not run as root, so as
# root the session runs as an unprivileged user; the screenshots come back to SCREENSHOT-DIR owned
# by the caller.
#
# Usage: wayland-case.sh BEHAVIOUR PATH-TO-tikomer SCREENSHOT-DIR
#   BEHAVIOUR: start, and-back, close-refused, konec (drive-wayland.py), or no-qt-wayland: started
#   where Qt's Wayland platform is not installed and there is no XWayland, the program names what
#   is missing and ends with status 1.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
behaviour=$1

if [ "${TIKOMER_WAYLAND_PHASE:-}" = session ]; then
  source "$root/scripts/lib/desktop-session.sh"
  program=$2 shots=$3
  trap 'desktop_stop' EXIT
  desktop_start
  if [ "$behaviour" != no-qt-wayland ]; then
    /usr/bin/python3 "$here/drive-wayland.py" "$TIKOMER_DESKTOP" "$behaviour" "$program" "$shots"
    exit
  fi
  status=0
  "$program" >"$shots/stdout.log" 2>"$shots/stderr.log" || status=$?
  cat "$shots/stderr.log"
  [ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1" >&2; exit 1; }
  # Qt's own word of what it could not find, then the line that names the package.
  grep -q 'Could not find the Qt platform plugin "wayland"' "$shots/stderr.log" ||
    { echo "FAIL: Qt's line about its Wayland platform is not on stderr" >&2; exit 1; }
  [ "$(tail -n1 "$shots/stderr.log")" = "Tikomer cannot open its windows on this Wayland desktop:\
 Qt's Wayland platform is not installed (Debian package qt6-wayland), and there is no X server for\
 XWayland." ] || { echo "FAIL: the last line does not name qt6-wayland" >&2; exit 1; }
  echo "$TIKOMER_DESKTOP $behaviour: passed"
  exit
fi

if [ "${TIKOMER_WAYLAND_PHASE:-}" = bus ]; then
  export TIKOMER_WAYLAND_PHASE=session
  exec dbus-run-session -- bash "$0" "$@"
fi

source "$root/scripts/lib/as-root.sh"
source "$root/scripts/lib/desktops/sway.sh" # desktop_sway_user
program=$(realpath "$2")
shots=$3
mkdir -p "$shots"
work=$(mktemp -d)
cleanup() { as_root rm -rf "$work"; }
trap cleanup EXIT
chmod 755 "$work"
mkdir -p "$work/home" "$work/shots"
# No desktop portal on this bus: waybar would start one, which waits seconds for a back end that
# cannot run here; the program does not use it.
mkdir -p "$work/home/.local/share/dbus-1/services"
printf '[D-BUS Service]\nName=org.freedesktop.portal.Desktop\nExec=/bin/false\n' \
  >"$work/home/.local/share/dbus-1/services/org.freedesktop.portal.Desktop.service"

if [ "$(id -u)" -eq 0 ]; then
  user=$(desktop_sway_user)
  chown -R "$user" "$work/home" "$work/shots"
else
  user=$(id -un)
fi
# Everything the session's programs would otherwise keep in a home of theirs.
session=(env -i PATH="$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
  XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
  LANG=C.UTF-8 TIKOMER_DESKTOP="${TIKOMER_DESKTOP:-sway}" TIKOMER_WAYLAND_PHASE=bus
  bash "$0" "$behaviour" "$program" "$work/shots")

status=0
if [ "$behaviour" = no-qt-wayland ]; then
  # Qt's platform plugins but its Wayland ones, in a mount namespace of the session's own.
  plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
  mkdir "$work/platforms"
  find "$plugins/platforms" -maxdepth 1 -name '*.so' ! -name '*wayland*' \
    -exec cp {} "$work/platforms/" \;
  as_root unshare --mount --propagation private bash -c \
    'mount --bind "$1" "$2" && shift 2 && exec runuser -u "$@"' \
    bind "$work/platforms" "$plugins/platforms" "$user" -- "${session[@]}" || status=$?
elif [ "$(id -u)" -eq 0 ]; then
  runuser -u "$user" -- "${session[@]}" || status=$?
else
  "${session[@]}" || status=$?
fi
cp -r "$work/shots/." "$shots/" 2>/dev/null || true
exit "$status"
