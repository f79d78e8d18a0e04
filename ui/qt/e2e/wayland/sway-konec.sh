#!/usr/bin/env bash
# Usage: sway-konec.sh PATH-TO-tikomer SCREENSHOT-DIR (see sway-case.sh)
exec bash "$(dirname "$0")/sway-case.sh" konec "$@"
