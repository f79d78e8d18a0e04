#!/usr/bin/env bash
# Usage: start.sh PATH-TO-tikomer SCREENSHOT-DIR, on TIKOMER_DESKTOP (see wayland-case.sh)
exec bash "$(dirname "$0")/wayland-case.sh" start "$@"
