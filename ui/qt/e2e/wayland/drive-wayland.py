#!/usr/bin/python3
"""One behaviour of the real program on a Wayland desktop, driven as a user would there.

Usage: drive-wayland.py DESKTOP BEHAVIOUR PROGRAM SCREENSHOT-DIR

Runs inside the desktop's session, on its D-Bus session bus. DESKTOP: sway (with waybar; the
program is a native Wayland client there), gnome-wayland (gnome-shell with the AppIndicator
extension; the program goes to XWayland, as mutter draws no frames for Wayland clients) or
kde-wayland (KWin and plasmashell; a native Wayland client, KWin drawing its frames). There is no
xdotool on Wayland: the controls are worked through AT-SPI, the compositor closes a window as its
own close binding does (swaymsg's kill, xdg_toplevel.close; MetaWindow.delete() through the
shell's Eval; closeWindow() in a KWin script), the tray icon is activated as the tray activates it
(StatusNotifierItem.Activate), and the screen is taken by the compositor (grim; the shell's
Screenshot; spectacle, through KWin's screenshot interface).
"""

import json
import os
import signal
import subprocess
import sys
import tempfile

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), ".."))
import atspi  # noqa: E402
from atspi import Failure, check, has_state, press, pump, run_checks, wait_for  # noqa: E402


def find(accessible, role, name=None):
    node = atspi.find(accessible, role, name)
    check(node is not None, f"no {role} {name!r} in {atspi.describe(accessible)}")
    return node


class Program:
    def __init__(self, path, shots):
        self.shots = shots
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.process = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(shots, "program.log"), "w"))
        self.pid = self.process.pid
        self.app = wait_for(lambda: atspi.application(self.pid), 15)
        check(self.app is not None, "the program did not come up on the accessibility bus")
        self.form1 = wait_for(lambda: self.window("frame", "Tikomer:"), 10)
        check(self.form1 is not None, "no window 'Tikomer:'")

    def window(self, role, name):
        return atspi.window(self.app, role, name)

    def alive(self):
        return self.process.poll() is None

    def end(self):
        if self.alive():
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()


# The compositor's side: the windows it manages for the program, as dicts with "title",
# "focused" and "native" (a Wayland client, not an XWayland one).
class Sway:
    native = True

    def windows(self, pid):
        tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], check=True,
                                         capture_output=True, text=True).stdout)
        found = []

        def walk(node):
            if node.get("pid") == pid and node.get("visible"):
                found.append({"title": node.get("name"), "focused": node.get("focused"),
                              "native": node.get("shell") == "xdg_shell",
                              "floating": node.get("type") == "floating_con"})
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(tree)
        return found

    def close(self, pid, title):
        subprocess.run(["swaymsg", f'[pid={pid} title="^{title}$"] kill'], check=True,
                       capture_output=True)

    def screenshot(self, path):
        subprocess.run(["grim", path], check=True)


class GnomeShell:
    native = False

    def eval(self, code):
        ok, result = dbus_call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                               GLib.Variant("(s)", (code,)), "(bs)").unpack()
        check(ok, f"the shell could not run {code!r}: {result}")
        return json.loads(result) if result else None

    def windows(self, pid):
        found = self.eval(
            "global.get_window_actors().map(a => a.meta_window)"
            f".filter(w => w.get_pid() === {pid} && !w.minimized)"
            ".map(w => ({title: w.get_title(), focused: w.has_focus(),"
            " native: w.get_client_type() === 0, floating: true}))")
        return found or []

    def close(self, pid, title):
        self.eval("global.get_window_actors().map(a => a.meta_window)"
                  f".filter(w => w.get_pid() === {pid} && w.get_title() === {json.dumps(title)})"
                  ".forEach(w => w.delete(global.get_current_time()))")

    def screenshot(self, path):
        dbus_call("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                  "org.gnome.Shell.Screenshot", "Screenshot",
                  GLib.Variant("(bbs)", (False, False, path)), "(bs)")


class KWin:
    """KWin's scripting over D-Bus: a script loaded and run for each question, which hands its
    answer back by calling the driver on the bus (callDBus), a script's only way out."""
    native = True
    ANSWERS = """<node><interface name="org.tikomer.KWinAnswers"><method name="Answer">
        <arg type="s" name="script" direction="in"/><arg type="s" name="json" direction="in"/>
        </method></interface></node>"""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory()
        self.answers = {}
        self.asked = 0
        # The shared connection lasts while it is held; the scripts answer to its name.
        self.bus = bus()
        interface = Gio.DBusNodeInfo.new_for_xml(self.ANSWERS).interfaces[0]
        self.bus.register_object("/KWinAnswers", interface, self.answered, None, None)

    def answered(self, connection, sender, path, interface, method, args, invocation):
        script, answer = args.unpack()
        self.answers[script] = json.loads(answer)
        invocation.return_value(None)

    def run(self, body):
        """The value of the script's function body, read from KWin's own objects."""
        self.asked += 1
        name = f"tikomer-{os.getpid()}-{self.asked}"
        path = os.path.join(self.folder.name, f"{name}.js")
        with open(path, "w") as script:
            script.write(f"callDBus({json.dumps(self.bus.get_unique_name())}, '/KWinAnswers',"
                         f" 'org.tikomer.KWinAnswers', 'Answer', {json.dumps(name)},"
                         f" JSON.stringify((function () {{ {body} }})() || null));")
        number = dbus_call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                           GLib.Variant("(ss)", (path, name)), "(i)").unpack()[0]
        try:
            check(number >= 0, f"KWin did not load the script {path}")
            dbus_call("org.kde.KWin", f"/{number}", "org.kde.kwin.Script", "run",
                      GLib.Variant("()", ()))
            check(wait_for(lambda: name in self.answers, 10),
                  f"KWin's script {name} did not answer")
            return self.answers.pop(name)
        finally:
            dbus_call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                      GLib.Variant("(s)", (name,)), "(b)")
            os.remove(path)

    def windows(self, pid):
        return self.run(
            "return workspace.clientList()"
            f".filter(w => w.pid === {pid} && !w.minimized && !w.hidden && !w.deleted)"
            # An XWayland window has an X11 window id; a window KWin has tiled has its tile.
            ".map(w => ({title: w.caption, focused: w.active, native: w.windowId === undefined,"
            " floating: !w.tile}));")

    def close(self, pid, title):
        self.run("workspace.clientList()"
                 f".filter(w => w.pid === {pid} && w.caption === {json.dumps(title)})"
                 ".forEach(w => w.closeWindow());")

    def screenshot(self, path):
        with open(os.path.join(os.path.dirname(path), "spectacle.log"), "a") as log:
            subprocess.run(["spectacle", "--background", "--nonotify", "--fullscreen", "--output",
                            path], check=True, timeout=60, stdout=log, stderr=log)
        # spectacle ends with 0 when KWin has no screenshot interface (compositing by QPainter).
        check(os.path.exists(path), f"spectacle took no screenshot: see {log.name}")


COMPOSITORS = {"sway": Sway, "gnome-wayland": GnomeShell, "kde-wayland": KWin}
compositor = None


def window(program, title):
    for node in compositor.windows(program.pid):
        if node["title"] == title:
            return node
    return None


def shot(program, name):
    compositor.screenshot(os.path.join(program.shots, f"{name}.png"))


# The tray icon as the tray holds it.
def bus():
    return Gio.bus_get_sync(Gio.BusType.SESSION)


def dbus_call(name, path, interface, method, args, reply=None):
    return bus().call_sync(name, path, interface, method, args,
                           GLib.VariantType.new(reply) if reply else None,
                           Gio.DBusCallFlags.NONE, 5000, None)


def registered_items():
    reply = dbus_call("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                      "org.freedesktop.DBus.Properties", "Get",
                      GLib.Variant("(ss)", ("org.kde.StatusNotifierWatcher",
                                            "RegisteredStatusNotifierItems")), "(v)")
    return reply.unpack()[0]


def program_item(pid):
    """The program's item among those the watcher lists, as (bus name, object path). Watchers
    write an item as NAME/PATH (waybar) or NAME@/PATH (GNOME's AppIndicator extension)."""
    for item in registered_items():
        if "@" in item:
            name, _, path = item.partition("@")
        else:
            name, _, path = item.partition("/")
            path = "/" + path if path else "/StatusNotifierItem"
        owner_pid = dbus_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                              GLib.Variant("(s)", (name,)), "(u)").unpack()[0]
        if owner_pid == pid:
            return name, path
    return None


def click_icon(pid):
    item = wait_for(lambda: program_item(pid), 10)
    check(item is not None, "the program's icon is not registered with the tray")
    dbus_call(item[0], item[1], "org.kde.StatusNotifierItem", "Activate",
              GLib.Variant("(ii)", (0, 0)))


def shown(program, title):
    return window(program, title) is not None


def active(program, title):
    node = window(program, title)
    return node is not None and node["focused"]


# The behaviours.
def start(program):
    form1 = wait_for(lambda: window(program, "Tikomer:"), 10)
    check(form1 is not None, "the compositor shows no window 'Tikomer:'")
    check(form1["native"] == compositor.native,
          f"Form1 is {'' if form1['native'] else 'not '}a native Wayland window")
    check(form1["floating"], "the compositor tiles Form1, a window of a fixed size")
    check(wait_for(lambda: active(program, "Tikomer:"), 5), "Form1 is not active after start")
    check(wait_for(lambda: program_item(program.pid), 10),
          "the program's icon is not registered with the tray")
    pump(0.5)
    shot(program, "start")


def and_back(program):
    check(wait_for(lambda: shown(program, "Tikomer:"), 10), "Form1 is not shown")
    press(find(program.form1, "push button", "Upozorňování"))
    check(wait_for(lambda: shown(program, "Upozorňování"), 5), "Form2 did not open")
    press(find(program.form1, "push button", "Tray"))
    check(wait_for(lambda: not compositor.windows(program.pid), 5),
          "Tray left windows on the screen: " +
          ", ".join(node["title"] for node in compositor.windows(program.pid)))
    shot(program, "in-tray")
    click_icon(program.pid)
    check(wait_for(lambda: shown(program, "Tikomer:"), 5), "the icon did not bring Form1 back")
    check(wait_for(lambda: active(program, "Tikomer:"), 5), "Form1 came back inactive")
    check(wait_for(lambda: has_state(program.form1, Atspi.StateType.ACTIVE), 5),
          "Form1 came back, but the program does not know it is active")
    check(window(program, "Upozorňování") is None, "the icon brought Form2 back too")
    shot(program, "restored")


def open_box(program):
    """Notifications every 7 seconds, with the focus on the X field, which is not where a window
    puts its focus by itself: the box comes while the field has it, the next one 7 s later."""
    press(find(program.form1, "push button", "Upozorňování"))
    form2 = wait_for(lambda: program.window("frame", "Upozorňování"), 5)
    check(form2 is not None, "Form2 did not open")
    check(wait_for(lambda: active(program, "Upozorňování"), 5), "Form2 did not become active")
    # Checked, with no unit chosen yet, it opens no box.
    press(find(form2, "check box", "Upozorňovat"))
    field = find(form2, "text", "X =")
    check(Atspi.EditableText.set_text_contents(field, "7"), "X could not be set to 7")
    check(Atspi.Component.grab_focus(field), "the X field refused the focus")
    check(wait_for(lambda: has_state(field, Atspi.StateType.FOCUSED), 5),
          "the X field did not take the focus")
    # The radio button's action leaves the focus where it is.
    press(find(form2, "radio button", "X sekund"))
    box = wait_for(lambda: program.window("alert", "Information"), 10)
    check(box is not None, "no box came up with X = 7 seconds")
    return form2, field, box


def close_refused(program):
    form2, field, box = open_box(program)
    shot(program, "box")
    for title in ["Tikomer:", "Upozorňování"]:
        compositor.close(program.pid, title)
        pump(1)
        check(program.alive(),
              f"the compositor's close of {title!r} during a box ended the program")
        check(shown(program, title), f"the compositor's close of {title!r} during a box was obeyed")
    check(program.window("alert", "Information") is not None, "the box went with the close")
    shot(program, "box-after-closes")
    press(find(box, "push button", "OK"))
    check(wait_for(lambda: program.window("alert", "Information") is None, 5),
          "OK did not close the box")
    check(wait_for(lambda: active(program, "Upozorňování"), 5),
          "the settings window is not active again after OK")
    check(wait_for(lambda: has_state(field, Atspi.StateType.FOCUSED), 5),
          "the X field did not get the focus back after OK")
    # Without a box, the compositor's close is the window's own close again.
    compositor.close(program.pid, "Upozorňování")
    check(wait_for(lambda: window(program, "Upozorňování") is None, 5),
          "without a box, the compositor's close of Form2 was refused")
    check(program.alive(), "closing Form2 ended the program")


def konec(program):
    check(wait_for(lambda: program_item(program.pid), 10), "no icon in the tray")
    press(find(program.form1, "push button", "Konec"))
    try:
        status = program.process.wait(10)
    except subprocess.TimeoutExpired:
        raise Failure("Konec did not end the program")
    check(status == 0, f"Konec: exit status {status}")
    check(wait_for(lambda: not any(item for item in registered_items()), 5),
          "the icon stayed in the tray after Konec")


BEHAVIOURS = {"start": start, "and-back": and_back, "close-refused": close_refused,
              "konec": konec}


def main():
    global compositor
    desktop, behaviour, path, shots = sys.argv[1:5]
    compositor = COMPOSITORS[desktop]()
    path = os.path.realpath(path)

    def checks():
        program = None
        try:
            program = Program(path, shots)
            BEHAVIOURS[behaviour](program)
        except Failure:
            if program is not None:
                try:
                    shot(program, f"{behaviour}-failure")
                except (GLib.Error, subprocess.CalledProcessError, Failure):
                    pass
            raise
        finally:
            if program is not None:
                program.end()

    if not run_checks(checks):
        return 1
    print(f"{desktop} {behaviour}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
