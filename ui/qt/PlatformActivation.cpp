/*
 * Sets the Wayland token before anything can activate the window, then wraps show, raise and
 * activate between the two startup-id calls, which get the same UTF-8 bytes.
 */
#include "PlatformActivation.h"

#include "StartupNotification.h"

#include <QGuiApplication>
#include <QWidget>

namespace tikomer {

void ActivateWithPlatformData(QWidget& window, const TPlatformData& platformData,
                              const std::function<void()>& show) {
    // Without a token the variable keeps whatever it held before.
    if (QGuiApplication::platformName().startsWith(u"wayland") &&
        !platformData.ActivationToken.isEmpty()) {
        qputenv("XDG_ACTIVATION_TOKEN", platformData.ActivationToken.toUtf8());
    }
    const QByteArray startupId = platformData.StartupId.toUtf8();
    TakeStartupId(window, startupId);
    show();
    window.raise();
    window.activateWindow();
    CompleteStartup(window, startupId);
}

} // namespace tikomer
