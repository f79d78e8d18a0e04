#!/usr/bin/env bash
# Usage: sway-box-refuses-close.sh PATH-TO-tikomer SCREENSHOT-DIR (see sway-case.sh)
exec bash "$(dirname "$0")/sway-case.sh" box-refuses-close "$@"
