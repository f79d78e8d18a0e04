#!/usr/bin/env bash
# Read through AT-SPI as a screen reader reads it, switched on as a reader does it: Form1's
# controls, their roles and names, and the display against /proc/uptime.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
# Debian's python3, which has the GObject bindings and libatspi's typelib.
/usr/bin/python3 "$e2e_dir/../a11y/check-a11y.py" "$program" main-window || fail "see above"
