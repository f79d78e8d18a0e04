/*
 * Turns the Wayland desktop's findings into a QT_QPA_PLATFORM list and sets it only when the user
 * set none.
 */
#include "PlatformChoice.h"

#include <QtGlobal>

namespace tikomer {

QByteArray PlatformOrder(const TWaylandDesktop& desktop, bool x11DisplaySet) {
    if (!desktop.CompositorFound) {
        return {};
    }
    // Example: no server-side frames with DISPLAY set gives xcb;wayland; the same desktop without
    // DISPLAY gets wayland;xcb.
    if (x11DisplaySet && (!desktop.ServerSideDecorations || !desktop.QtPlatformInstalled)) {
        return QByteArrayLiteral("xcb;wayland");
    }
    return QByteArrayLiteral("wayland;xcb");
}

void ChoosePlatform(const TWaylandDesktop& desktop) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        return;
    }
    // DISPLAY set but empty counts as no X display.
    const QByteArray order = PlatformOrder(desktop, !qEnvironmentVariableIsEmpty("DISPLAY"));
    if (!order.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", order);
    }
}

} // namespace tikomer
