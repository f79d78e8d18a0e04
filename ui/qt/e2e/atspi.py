#!/usr/bin/python3
"""Finds the program's controls by their accessible names, for the end-to-end cases.

Usage: atspi.py PID COMMAND WINDOW [ROLE NAME]

  centre WINDOW ROLE NAME   prints the control's centre on the screen, as "X Y"
  press WINDOW ROLE NAME    the control's first action, as a screen reader's user triggers it
  set-text WINDOW ROLE NAME TEXT   replaces an editable text
  state WINDOW ROLE NAME    prints the control's states, one a line (checked, enabled, ...)
  window WINDOW             succeeds once the window is on the accessibility bus

PID is the program's process: the application of that process holds WINDOW, a top-level
accessible named so (a frame or an alert). Each command waits up to 30 s for what it looks for and
exits with 1 and a line on stderr if it does not come.
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TIMEOUT = 30


def children(accessible):
    found = (accessible.get_child_at_index(i) for i in range(accessible.get_child_count()))
    return [child for child in found if child is not None]


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def application(pid):
    for app in children(Atspi.get_desktop(0)):
        if app.get_process_id() == pid:
            return app
    return None


def window(pid, title):
    app = application(pid)
    if app is None:
        return None
    for child in children(app):
        if child.get_name() == title and child.get_role_name() in ("frame", "alert", "dialog"):
            return child
    return None


def control(pid, title, role, name):
    top = window(pid, title)
    if top is None:
        return None
    for node in descendants(top):
        if node.get_role_name() == role and node.get_name() == name:
            return node
    return None


def wait_for(what):
    deadline = time.monotonic() + TIMEOUT
    while True:
        try:
            found = what()
        except GLib.Error:
            found = None
        if found is not None:
            return found
        if time.monotonic() > deadline:
            return None
        time.sleep(0.05)


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    pid, command, title = int(argv[1]), argv[2], argv[3]
    if command == "window":
        found = wait_for(lambda: window(pid, title))
        if found is None:
            print(f"atspi: no window {title!r} of process {pid}", file=sys.stderr)
            return 1
        return 0
    role, name = argv[4], argv[5]
    node = wait_for(lambda: control(pid, title, role, name))
    if node is None:
        print(f"atspi: no {role} {name!r} in {title!r} of process {pid}", file=sys.stderr)
        return 1
    if command == "centre":
        box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
        print(box.x + box.width // 2, box.y + box.height // 2)
    elif command == "press":
        Atspi.Action.do_action(node, 0)
    elif command == "set-text":
        if not Atspi.EditableText.set_text_contents(node, argv[6]):
            print(f"atspi: {name!r} refused the text", file=sys.stderr)
            return 1
    elif command == "state":
        states = node.get_state_set().get_states()
        print("\n".join(Atspi.StateType(state).value_nick for state in states))
    else:
        print(f"atspi: unknown command {command!r}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
