#pragma once

#include "WaylandDesktop.h"

#include <QByteArray>

namespace tikomer {

// The platforms Qt is to try, in order, as QT_QPA_PLATFORM takes them; empty leaves Qt's own
// choice. On a Wayland desktop whose compositor draws no frames, or where Qt's Wayland platform is
// missing, XWayland comes first when there is an X display: there the window manager frames the
// windows as on X11, where Qt's own Wayland frames would offer minimise and maximise on windows of
// a fixed size and cut their titles short.
QByteArray PlatformOrder(const TWaylandDesktop& desktop, bool x11DisplaySet);

// Sets that order for the application object to come, unless the user chose a platform already.
void ChoosePlatform(const TWaylandDesktop& desktop);

} // namespace tikomer
