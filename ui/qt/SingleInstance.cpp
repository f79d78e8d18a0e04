/*
 * Picks the rendezvous for a start: the session bus when connected, else a lock file keyed by
 * platform and display, both waiting up to Patience.
 */
#include "SingleInstance.h"

#include "SingleInstanceBus.h"
#include "SingleInstanceLock.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <chrono>

namespace tikomer {

namespace {

// Long enough for a program still starting on a busy machine to reach its main loop.
constexpr std::chrono::seconds Patience{5};

} // namespace

TPlatformData PlatformDataOfThisStart() {
    return {qEnvironmentVariable("XDG_ACTIVATION_TOKEN"),
            qEnvironmentVariable("DESKTOP_STARTUP_ID")};
}

std::unique_ptr<TSingleInstance> JoinSession(const TPlatformData& platformData) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Once the bus is connected the lock file is never tried, even if the bus instance ends up
    // Alone.
    if (bus.isConnected()) {
        return std::make_unique<TBusInstance>(bus, platformData, Patience);
    }
    // The key follows the platform Qt really runs, so an xcb start under Wayland keys by DISPLAY:
    // ":1.0" gives "x11-_1".
    return std::make_unique<TLockInstance>(RendezvousFolder(),
                                           SessionKey(QGuiApplication::platformName(),
                                                      qEnvironmentVariable("DISPLAY"),
                                                      qEnvironmentVariable("WAYLAND_DISPLAY")),
                                           platformData, Patience);
}

} // namespace tikomer
