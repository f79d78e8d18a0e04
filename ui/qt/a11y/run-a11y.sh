#!/usr/bin/env bash
# The real program read through AT-SPI, as a screen reader reads it, on a throw-away desktop (Xvfb,
# openbox, trayer) with a D-Bus session bus of its own, which starts the accessibility bus.
# Usage: run-a11y.sh PATH-TO-tikomer
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TIKOMER_A11Y_SESSION:-}" ]; then
  TIKOMER_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$here/../../../scripts/lib/desktop-session.sh"

program=$(realpath "$1")
trap 'desktop_stop || true' EXIT
desktop_start
# Debian's python3, which has the GObject bindings and libatspi's typelib.
/usr/bin/python3 "$here/check-a11y.py" "$program"
