#!/usr/bin/env bash
# Usage: sway-no-qt-wayland.sh PATH-TO-tikomer SCREENSHOT-DIR (see sway-case.sh)
exec bash "$(dirname "$0")/sway-case.sh" no-qt-wayland "$@"
