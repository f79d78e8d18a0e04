#!/usr/bin/env bash
# Usage: sway-start.sh PATH-TO-tikomer SCREENSHOT-DIR (see sway-case.sh)
exec bash "$(dirname "$0")/sway-case.sh" start "$@"
