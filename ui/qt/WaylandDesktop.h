#pragma once

namespace tikomer {

// What the Wayland desktop the environment names offers, as far as choosing Qt's platform goes.
struct TWaylandDesktop {
    // A compositor answered on WAYLAND_DISPLAY.
    bool CompositorFound = false;
    // It offers xdg-decoration, through which Qt asks it to draw the windows' frames; without it
    // Qt draws frames of its own.
    bool ServerSideDecorations = false;
    // Qt's Wayland platform plugin is among the plugins Qt would load.
    bool QtPlatformInstalled = false;
};

// Asks the compositor that WAYLAND_DISPLAY names, if any, for its globals, and looks for Qt's
// Wayland platform plugin where Qt looks for platform plugins. Before the application object
// exists.
TWaylandDesktop ProbeWaylandDesktop();

} // namespace tikomer
