#!/usr/bin/env bash
# The desktop entry is D-Bus activatable: launched as a desktop launches such an entry, by a call
# of Activate on its name, the session bus starts the program from the shipped service file, and
# the program shows Form1 and answers the call; launched again, the running program brings Form1
# back from the tray, active; a start from the command line hands over to it; Konec ends it.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"
source_tree=$(cd "$e2e_dir/../../.." && pwd)

application=cz.tikomer.tikomer
# What a desktop does to launch a D-Bus activatable entry: Activate on the entry's name, which the
# bus starts if no one owns it, with the launch's platform data.
launch() {
  timeout 20 gdbus call --session --dest "$application" --object-path /cz/tikomer/tikomer \
    --method org.freedesktop.Application.Activate "{'activation-token': <'launch-$1'>}" \
    >>"$shots/launch.log" 2>&1 || fail "the launch's call of Activate failed"
}
bus_pid() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$application" 2>/dev/null |
    sed -n 's/^(uint32 \([0-9]*\),)$/\1/p'
}
has_owner() { [ -n "$(bus_pid)" ]; }

desktop_start
# A desktop session hands the bus its display, for the programs the bus starts.
dbus-update-activation-environment DISPLAY QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
services="$XDG_DATA_HOME/dbus-1/services"
mkdir -p "$services"
sed -e "s|@TIKOMER_APP_ID@|$application|" -e "s|^Exec=.*|Exec=$program|" \
  "$source_tree/packaging/linux/$application.service.in" >"$services/$application.service"
grep -qx 'DBusActivatable=true' "$source_tree/packaging/linux/$application.desktop" ||
  fail "the desktop entry is not D-Bus activatable"
dbus-send --session --dest=org.freedesktop.DBus --type=method_call --print-reply \
  /org/freedesktop/DBus org.freedesktop.DBus.ReloadConfig >/dev/null

has_owner && fail "the program runs before the launch"
launch 1
has_owner || fail "the program answered but owns no name"
app_pid=$(bus_pid)
[ "$(readlink "/proc/$app_pid/exe")" = "$program" ] || fail "the name's owner is not the program"
# The bus tells a program it started which bus that was.
tr '\0' '\n' <"/proc/$app_pid/environ" | grep -qx DBUS_STARTER_BUS_TYPE=session ||
  fail "the bus did not start the program"
wait_for_form1
shot dbus-activated

click_control "Tikomer:" "push button" Tray
wait_until 5 is_unmapped "$form1" || fail "Tray left Form1 on screen"
launch 2
wait_until 5 is_viewable "$form1" || fail "launching again did not bring Form1 back"
wait_until 5 is_active "$form1" || fail "Form1 came back but is not the active window"
[ "$(bus_pid)" = "$app_pid" ] || fail "launching again started another program"

status=0
timeout 15 "$program" >>"$shots/second-start.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "a start from the command line ended with $status"
[ "$(bus_pid)" = "$app_pid" ] || fail "the start from the command line took the name"

click_control "Tikomer:" "push button" Konec
wait_until 10 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "Konec did not end the program"
has_owner && fail "the name outlived the program"
true
