#!/usr/bin/env bash
# Read through AT-SPI as a screen reader reads it: the notification and error boxes are alerts with
# their texts as descriptions, activated as they open.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
# Debian's python3, which has the GObject bindings and libatspi's typelib.
/usr/bin/python3 "$e2e_dir/../a11y/check-a11y.py" "$program" boxes || fail "see above"
