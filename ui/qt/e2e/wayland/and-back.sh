#!/usr/bin/env bash
# Usage: and-back.sh PATH-TO-tikomer SCREENSHOT-DIR, on TIKOMER_DESKTOP (see wayland-case.sh)
exec bash "$(dirname "$0")/wayland-case.sh" and-back "$@"
