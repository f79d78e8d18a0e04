#!/usr/bin/env bash
# Read through AT-SPI as a screen reader reads it: in the settings window every control is named
# and the X field is labelled by "X =".
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

desktop_start
# Debian's python3, which has the GObject bindings and libatspi's typelib.
/usr/bin/python3 "$e2e_dir/../a11y/check-a11y.py" "$program" settings || fail "see above"
