#!/usr/bin/env bash
# "Tray" pressed through the accessibility bus and, at once, the icon's activation, eight times:
# each time Form1 is back active, with the keyboard focus on its control.
source "$(dirname "$0")/lib.sh"
desktop_case "$@"

# The press clicks the button only after its press animation, so the icon is activated the moment
# Form1 is unmapped, from one process that already holds its bus connection: a millisecond or two
# after the hide, well inside the window system's deferral of the focus-out.
tray_then_icon() {
  /usr/bin/python3 - "$e2e_dir" "$app_pid" "$form1" "$icon" <<'PY'
import subprocess
import sys
import time

sys.path.insert(0, sys.argv[1])
import atspi
from gi.repository import Gio, GLib

pid, window, (name, path) = int(sys.argv[2]), sys.argv[3], sys.argv[4].split(" ")
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
tray = atspi.wait_for(lambda: atspi.control(pid, "Tikomer:", "push button", "Tray"))
atspi.check(tray is not None, "no push button \"Tray\"")


def viewable():
    # The map state comes before the frame's geometry, which fails while the window manager takes
    # the frame of a window being unmapped down.
    state = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True)
    atspi.check("Map State:" in state.stdout, f"xwininfo: {state.stderr}")
    return "IsViewable" in state.stdout


atspi.press(tray)
deadline = time.monotonic() + 5
while viewable():
    atspi.check(time.monotonic() < deadline, "\"Tray\" did not hide Form1")
bus.call_sync(name, path, "org.kde.StatusNotifierItem", "Activate", GLib.Variant("(ii)", (0, 0)),
              None, Gio.DBusCallFlags.NONE, 5000, None)
PY
}
is_back() { is_viewable "$1" && in_client_list "$1"; }

for cycle in 1 2 3 4 5 6 7 8; do
  tray_then_icon || fail "cycle $cycle: \"Tray\" and the icon"
  wait_until 5 is_back "$form1" || fail "cycle $cycle: the icon did not bring Form1 back"
  wait_until 5 is_active "$form1" || fail "cycle $cycle: Form1 came back inactive"
  wait_until 5 has_focus "Tikomer:" "push button" Tray || fail "cycle $cycle: no control focused"
done
shot 01-back
click_control "Tikomer:" "push button" Konec
expect_exit 0
