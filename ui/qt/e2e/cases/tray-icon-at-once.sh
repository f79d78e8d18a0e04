#!/usr/bin/env bash
# The icon clicked at once after "Tray", at several delays: Form1 comes back active, the focus on
# "Tray", so that keys go to it.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

# openbox activates every window it maps, so a program that fails to would pass unseen: this
# desktop's openbox leaves a window it maps inactive, as desktops that prevent focus stealing do.
mkdir -p "$XDG_CONFIG_HOME/openbox"
sed 's|<focusNew>yes</focusNew>|<focusNew>no</focusNew>|' /etc/xdg/openbox/rc.xml \
  >"$XDG_CONFIG_HOME/openbox/rc.xml"
grep -q '<focusNew>no</focusNew>' "$XDG_CONFIG_HOME/openbox/rc.xml" || fail "openbox's rc.xml changed"
desktop_start
start_program
wait_for_form1
read -r icon_x icon_y < <(window_centre "$(tray_icon)")
for delay in 0 0.05 0.1 0.2; do
  read -r tray_x tray_y < <(centre_of "Tikomer:" "push button" Tray)
  # "Tray", then the icon, in one go.
  xdotool mousemove "$tray_x" "$tray_y" click 1 sleep "$delay" mousemove "$icon_x" "$icon_y" click 1
  wait_until 20 is_viewable "$form1" || fail "the icon did not bring Form1 back, $delay s after Tray"
  # Only a window that is active takes keys: Tab from "Tray" goes to "Upozorňování", which Space
  # presses.
  xdotool key Tab space
  wait_until 20 has_window_named "Upozorňování" ||
    fail "Form1 inactive or not on Tray, $delay s after Tray"
done
shot 09-icon-at-once
click_control "Tikomer:" "push button" Konec
expect_exit 0
