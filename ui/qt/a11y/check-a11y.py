#!/usr/bin/python3
"""The real program read as a screen reader reads it, through AT-SPI.

Usage: check-a11y.py PATH-TO-tikomer [main-window|display|settings|boxes]

Runs on a desktop (DISPLAY) with its own D-Bus session bus. Switches accessibility on as a screen
reader does (org.a11y.Status ScreenReaderEnabled), starts the program and checks the main window's
roles and names and its display against /proc/uptime, then the part named (all without one): that
the display's changes are not pushed at the reader every second; the settings window's roles and
names and the X field's; the boxes' roles and texts. It works the controls through AT-SPI
actions and text, as a reader's user would, and ends with "Konec". The checks run inside libatspi's
main loop, so that the client caches what it was told, as a screen reader does.
"""

PARTS = ("main-window", "display", "settings", "boxes")

import collections
import os
import re
import signal
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# The walk through AT-SPI is the end-to-end cases' own; no bytecode cache left in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "e2e"))
from atspi import (check, children, describe, descendants, find, has_state, press, pump,  # noqa: E402
                   run_checks, wait_for, window)


def uptime_seconds():
    with open("/proc/uptime") as uptime:
        return float(uptime.read().split()[0])


def display_seconds(text):
    fields = text.split(":")
    check(len(fields) == 4 and all(f.isdigit() for f in fields), f"display text {text!r}")
    days, hours, minutes, seconds = map(int, fields)
    return ((days * 24 + hours) * 60 + minutes) * 60 + seconds


def check_display_is_uptime(display):
    before = uptime_seconds()
    shown = display_seconds(display.get_name())
    after = uptime_seconds()
    # The display shows whole seconds and changes at each second's start.
    check(int(before) - 1 <= shown <= int(after),
          f"display {display.get_name()!r} ({shown} s) against /proc/uptime {before:.2f} s")


class Events:
    """Every AT-SPI event, with its source. The source's name is not read here: reading it is what
    the display counts as a reader having the name."""

    def __init__(self):
        self.seen = []
        self.listener = Atspi.EventListener.new(self.record)
        for kind in ("object:", "window:", "focus:"):
            self.listener.register(kind)

    def record(self, event):
        self.seen.append((event.type, event.source))

    def since(self, start):
        return self.seen[start:]

    def mark(self):
        return len(self.seen)


def switch_accessibility_on():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 5000, None)


def program_application():
    for app in children(Atspi.get_desktop(0)):
        if app.get_name() == "Tikomer":
            return app
    return None


def open_box(app, name):
    return window(app, "alert", name)


def check_main_window(app):
    print("--- the main window")
    form1 = wait_for(lambda: window(app, "frame", "Tikomer:"), 30)
    check(form1 is not None, "no frame named 'Tikomer:': " +
          ", ".join(describe(child) for child in children(app)))
    names = [(child.get_role_name(), child.get_name()) for child in children(form1)]
    for expected in [("label", "Windows již běží:"), ("label", "Dny"), ("label", "Hodiny"),
                     ("label", "Minuty"), ("label", "Sekundy"), ("push button", "Tray"),
                     ("push button", "Upozorňování"), ("push button", "Konec")]:
        check(expected in names, f"Form1 lacks {expected}: {names}")
    check(all(name for _, name in names), f"an unnamed control in Form1: {names}")
    for child in children(form1):
        check(child.get_parent() == form1, f"{describe(child)} does not name Form1 its parent")
    displays = [child for child in children(form1) if child.get_role_name() == "label"
                and re.fullmatch(r"\d+:\d\d:\d\d:\d\d", child.get_name())]
    check(len(displays) == 1, f"no one label shows the uptime: {names}")
    display = displays[0]
    check_display_is_uptime(display)
    return form1, display


def check_display_is_quiet(display, events):
    print("--- the display, idle for 4 s after it was read")
    first = display.get_name()
    start = events.mark()
    pump(4)
    pushed = [(kind, source) for kind, source in events.since(start)
              if source == display or kind.startswith("object:property-change")
              or kind.startswith("object:text-changed")]
    for kind, source in pushed:
        print(f"    pushed: {kind} from [{source.get_role_name()}]")
    # One change told, so that a reader holding the name asks again; nothing after it.
    told = [kind for kind, source in pushed
            if source == display and kind == "object:property-change:accessible-name"]
    check(len(pushed) == len(told) and len(told) <= 1,
          f"{len(pushed)} changes pushed at the reader in 4 s")
    # Asked again, through the same object in the client's cache, it gives the current uptime.
    check(display.get_name() != first, "the display's name did not follow the uptime")
    check_display_is_uptime(display)


def check_settings_window(app, form1):
    print("--- the settings window")
    press(find(form1, "push button", "Upozorňování"))
    form2 = wait_for(lambda: window(app, "frame", "Upozorňování"), 20)
    check(form2 is not None, "no frame named 'Upozorňování': " +
          ", ".join(describe(child) for child in children(app)))
    nodes = list(descendants(form2))
    for node in nodes:
        check(node.get_parent() is not None, f"{describe(node)} has no parent")
        check(node.get_index_in_parent() >= 0, f"{describe(node)} is not among its parent's children")
    # Every control says what it is; the bevel, which draws only a border, is left out.
    check(all(node.get_name() for node in nodes),
          "an unnamed object in Form2: " + ", ".join(describe(node) for node in nodes))
    check(not [node for node in nodes if node.get_role_name() == "frame"],
          "a frame inside Form2: " + ", ".join(describe(node) for node in nodes))
    field = find(form2, "text")
    check(field is not None, "no text field in Form2")
    check(field.get_name() == "X =", f"the X field is named {field.get_name()!r}")
    labelled_by = [relation.get_target(0) for relation in field.get_relation_set()
                   if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY]
    check([label.get_name() for label in labelled_by] == ["X ="],
          "the X field is not labelled by 'X ='")
    for item in ["X sekund", "X minut", "X hodin", "X dnů"]:
        check(find(form2, "radio button", item) is not None, f"no radio button {item!r}")
    check(find(form2, "check box", "Upozorňovat") is not None, "no check box 'Upozorňovat'")
    return form2


def check_box(app, events, caption, text, start):
    box = wait_for(lambda: open_box(app, caption), 20)
    check(box is not None, f"no alert named {caption!r}: " +
          ", ".join(describe(child) for child in children(app)))
    # Read once: the text is the name of one label and nowhere else in the box.
    holding = [f"{describe(node)}'s {part}" for node in [box, *descendants(box)]
               for part, value in (("name", node.get_name()), ("description", node.get_description()))
               if text in (value or "")]
    check(len(holding) == 1 and holding[0].startswith("[label]") and holding[0].endswith("'s name"),
          f"the {caption} box holds {text!r} not once in a label: {holding}")
    # Told to the reader as it opens: the alert comes up as the active window.
    check(wait_for(lambda: any(kind == "window:activate" and source == box
                               for kind, source in events.since(start)), 10),
          f"the {caption} box was not activated")
    return box


def close_box(box):
    press(find(box, "push button", "OK"))


def check_boxes(app, form2, events):
    print("--- the notification box")
    start = events.mark()
    press(find(form2, "check box", "Upozorňovat"))
    # Minutes with X = 1: a box at once, the next one only when the minute changes, which leaves
    # time to set X between them.
    press(find(form2, "radio button", "X minut"))
    box = check_box(app, events, "Information", "Upozornění: Uběhlo 1 minut.", start)

    print("--- the error box for X = 0")
    field = find(form2, "text", "X =")
    # X is set while no box is open; a minute's box may still come up first, then it goes again.
    for _ in range(3):
        close_box(box)
        check(wait_for(lambda: open_box(app, "Information") is None, 10), "the box did not close")
        start = events.mark()
        if Atspi.EditableText.set_text_contents(field, "0"):
            break
        box = wait_for(lambda: open_box(app, "Information"), 10)
        check(box is not None, "X could not be set, yet no box is open")
    box = check_box(app, events, "Error", "X nemůže být 0!", start)
    close_box(box)
    check(wait_for(lambda: open_box(app, "Error") is None, 10), "the error box did not close")
    # One that came up before X was set, if any.
    leftover = open_box(app, "Information")
    if leftover is not None:
        close_box(leftover)
    check(not has_state(find(form2, "check box", "Upozorňovat"), Atspi.StateType.CHECKED),
          "notifications stayed on with X = 0")


def run(program, parts):
    switch_accessibility_on()
    events = Events()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        app = wait_for(program_application, 30)
        check(app is not None, "the program did not come up on the accessibility bus")
        form1, display = check_main_window(app)
        if "display" in parts:
            check_display_is_quiet(display, events)
        if "settings" in parts or "boxes" in parts:
            form2 = check_settings_window(app, form1)
        if "boxes" in parts:
            check_boxes(app, form2, events)
        print("--- Konec")
        press(find(form1, "push button", "Konec"))
        status = process.wait(30)
        check(status == 0, f"exit status {status}")
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGKILL)
            process.wait()
    counts = collections.Counter(kind for kind, _ in events.seen)
    print("events seen:", dict(counts))


def main():
    program = os.path.realpath(sys.argv[1])
    parts = sys.argv[2:] or PARTS
    if not set(parts) <= set(PARTS):
        print(__doc__, file=sys.stderr)
        return 2
    if not run_checks(lambda: run(program, parts)):
        return 1
    print("accessibility: all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
