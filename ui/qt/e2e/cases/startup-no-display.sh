#!/usr/bin/env bash
# No display to show on: one line on stderr, exit status 1.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

# A display number on which no X server listens.
unused_display() {
  local number=90
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
  done
  echo ":$number"
}

no_display_case() {
  local name=$1 status=0
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$program" >"$shots/no-display.out" \
    2>"$shots/no-display.err" || status=$?
  [ "$status" -eq 1 ] || fail "$name: exit status $status, expected 1"
  [ "$(wc -l <"$shots/no-display.err")" -eq 1 ] && grep -q 'needs a graphical desktop' \
    "$shots/no-display.err" || fail "$name: stderr says: $(cat "$shots/no-display.err")"
}
no_display_case "DISPLAY unset"
no_display_case "DISPLAY wrong" DISPLAY="$(unused_display)"
no_display_case "Wayland with no compositor" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0
