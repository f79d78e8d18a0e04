#!/usr/bin/env bash
# Usage: sway-tray.sh PATH-TO-tikomer SCREENSHOT-DIR (see sway-case.sh)
exec bash "$(dirname "$0")/sway-case.sh" tray "$@"
