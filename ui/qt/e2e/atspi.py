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

As a module, the same walk for the scripts that check the program from inside libatspi's main
loop (run_checks), with their Failure and check.
"""

import subprocess
import sys
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TIMEOUT = 30
TOP_LEVEL_ROLES = ("frame", "alert", "dialog")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump(seconds):
    """Lets D-Bus traffic and AT-SPI events through for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(what, timeout=TIMEOUT, step=0.05):
    """what() once it gives something, or None after the timeout. An object that goes while it is
    read, or a compositor not yet answering, is read again. Only a look that began after the
    timeout ends the wait: one look can take seconds on a busy machine."""
    deadline = time.monotonic() + timeout
    while True:
        began = time.monotonic()
        try:
            found = what()
        except (GLib.Error, subprocess.CalledProcessError):
            found = None
        if found:
            return found
        if began > deadline:
            return None
        pump(step)


def children(accessible):
    # A window that closes between the count and the look-up leaves a gap.
    found = (accessible.get_child_at_index(i) for i in range(accessible.get_child_count()))
    return [child for child in found if child is not None]


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def find(accessible, role, name=None):
    """The first descendant with that role and name (any name for None)."""
    for node in descendants(accessible):
        if node.get_role_name() == role and (name is None or node.get_name() == name):
            return node
    return None


def describe(accessible):
    return f"[{accessible.get_role_name()}] {accessible.get_name()!r}"


def has_state(accessible, state):
    return accessible.get_state_set().contains(state)


def press(accessible):
    """The object's first action, as a reader's user triggers it."""
    check("Action" in accessible.get_interfaces() and Atspi.Action.get_n_actions(accessible) > 0,
          f"{describe(accessible)} has no action")
    Atspi.Action.do_action(accessible, 0)


def application(pid):
    for app in children(Atspi.get_desktop(0)):
        if app.get_process_id() == pid:
            return app
    return None


def window(app, role, name):
    """The application's top-level accessible of that name, with that role (None: any a window
    has)."""
    roles = TOP_LEVEL_ROLES if role is None else (role,)
    for child in children(app):
        if child.get_role_name() in roles and child.get_name() == name:
            return child
    return None


def run_checks(checks):
    """Runs checks() inside libatspi's main loop, so that the client caches what it was told, as a
    screen reader does. True when it passed; a failure is told on stderr."""
    outcome = []

    def once():
        try:
            checks()
            outcome.append(True)
        except Failure as failure:
            print(f"FAIL: {failure}", file=sys.stderr)
        except Exception:
            traceback.print_exc()
        Atspi.event_quit()
        return GLib.SOURCE_REMOVE

    GLib.idle_add(once)
    Atspi.event_main()
    return outcome == [True]


def top_level(pid, title):
    app = application(pid)
    return None if app is None else window(app, None, title)


def control(pid, title, role, name):
    top = top_level(pid, title)
    return None if top is None else find(top, role, name)


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    pid, command, title = int(argv[1]), argv[2], argv[3]
    if command == "window":
        found = wait_for(lambda: top_level(pid, title))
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
