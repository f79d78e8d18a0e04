// How long a program takes from its start to its window's first pixels at the X server: starts
// the command, waits for a top-level window of the given title to be mapped and notes when the
// server first has pixels of it (XDamage). Prints the milliseconds and the program's process id,
// and leaves the program running.
//
// Usage: tikomer-start-to-text TITLE COMMAND [ARGUMENT...]
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <spawn.h>
#include <string>

extern char** environ;

namespace {

double BoottimeMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool HasTitle(Display* display, Window window, const char* title) {
    char* name = nullptr;
    const bool matches =
        XFetchName(display, window, &name) != 0 && name != nullptr && std::strcmp(name, title) == 0;
    XFree(name);
    return matches;
}

// The first window of the title mapped anywhere under the root, with a window manager's frame
// around it or not.
Window FindMapped(Display* display, Window parent, const char* title) {
    Window root = 0;
    Window ignored = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, parent, &root, &ignored, &children, &count) == 0) {
        return 0;
    }
    for (unsigned index = 0; index < count && found == 0; ++index) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[index], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            found = HasTitle(display, children[index], title)
                        ? children[index]
                        : FindMapped(display, children[index], title);
        }
    }
    XFree(children);
    return found;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "no X display with the Damage extension\n");
        return 1;
    }
    const char* title = argv[1];
    // Damage on the root window reports its children's drawing too, with the area drawn.
    XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
    XSync(display, False);
    const double start = BoottimeMilliseconds();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    Window window = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify) {
                continue;
            }
            if (window == 0 && (window = FindMapped(display, DefaultRootWindow(display), title))) {
                Window ignored = 0;
                XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left,
                                      &top, &ignored);
                XWindowAttributes attributes{};
                XGetWindowAttributes(display, window, &attributes);
                width = attributes.width;
                height = attributes.height;
            }
            const auto& area = reinterpret_cast<XDamageNotifyEvent&>(event).area;
            // Drawing inside the window's own area, after it is mapped: its first pixels.
            if (window != 0 && area.x >= left && area.y >= top && area.x < left + width &&
                area.y < top + height) {
                std::printf("start_to_text_ms=%.1f pid=%d\n", BoottimeMilliseconds() - start,
                            static_cast<int>(child));
                XCloseDisplay(display);
                return 0;
            }
        }
        if (BoottimeMilliseconds() - start > 30e3) {
            std::fprintf(stderr, "no pixels of a window \"%s\" in 30 s\n", title);
            return 1;
        }
        poll(&connection, 1, 100);
    }
}
