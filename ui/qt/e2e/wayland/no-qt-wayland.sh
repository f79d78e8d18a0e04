#!/usr/bin/env bash
# Usage: no-qt-wayland.sh PATH-TO-tikomer SCREENSHOT-DIR, on TIKOMER_DESKTOP (see wayland-case.sh)
exec bash "$(dirname "$0")/wayland-case.sh" no-qt-wayland "$@"
