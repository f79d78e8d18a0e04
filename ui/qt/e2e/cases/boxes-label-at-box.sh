#!/usr/bin/env bash
# Notifications every 5 seconds: as each of six boxes comes up, the display that a screen reader
# reads already shows the box's second, never the second before. The read may come late on a busy
# machine, so the box's second is the last multiple of 5 of the uptime when the box was seen.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

# Waits for a box of the program to be on the accessibility bus and prints the uptime's whole
# seconds when it was seen (the clock the display shows) and the display's text, read at once in
# the same process, with nothing cached.
display_at_box() {
  /usr/bin/python3 - "$app_pid" <<'PYTHON'
import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def children(node):
    found = (node.get_child_at_index(i) for i in range(node.get_child_count()))
    return [child for child in found if child is not None]


def display(node):
    for child in children(node):
        if child.get_role_name() == "label" and re.fullmatch(r"\d+:\d\d:\d\d:\d\d", child.get_name()):
            return child
        found = display(child)
        if found is not None:
            return found
    return None


pid = int(sys.argv[1])
app = next(a for a in children(Atspi.get_desktop(0)) if a.get_process_id() == pid)
form1 = next(w for w in children(app) if w.get_name() == "Tikomer:")
label = display(form1)
deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    app.clear_cache()
    try:
        boxes = [w for w in children(app) if w.get_role_name() in ("alert", "dialog")
                 and w.get_state_set().contains(Atspi.StateType.SHOWING)]
    except GLib.Error:
        boxes = []
    if boxes:
        seen = int(time.clock_gettime(time.CLOCK_BOOTTIME))
        label.clear_cache()
        print(seen, label.get_name())
        sys.exit(0)
    time.sleep(0.01)
print("no box came", file=sys.stderr)
sys.exit(1)
PYTHON
}

desktop_start
start_program
wait_for_form1
click_control "Tikomer:" "push button" "Upozorňování"
wait_until 5 has_window_named "Upozorňování" || fail "Upozorňování did not open"
click_control "Upozorňování" "check box" "Upozorňovat"
click_control "Upozorňování" text "X ="
xdotool key ctrl+a 5
click_control "Upozorňování" "radio button" "X sekund"
for box in 1 2 3 4 5 6; do
  read -r seen text < <(display_at_box) || fail "box $box did not come"
  IFS=: read -r days hours minutes seconds <<<"$text"
  shown=$(((10#$days * 24 + 10#$hours) * 3600 + 10#$minutes * 60 + 10#$seconds))
  own=$((seen - seen % 5))
  echo "box $box came over $text, its own second $own, seen at $seen"
  [ "$shown" -ge "$own" ] || fail "box $box came over a second before its own: $text"
  shot "box-$box"
  wait_until 3 has_window_named "Information" || fail "box $box is no Information box"
  close_box Information Escape || fail "Esc did not close box $box"
done
