#include "PlatformActivation.h"

#include <QGuiApplication>
#include <QWidget>

namespace tikomer {

void ActivateWithPlatformData(QWidget& window, const TPlatformData& platformData,
                              const std::function<void()>& show) {
    if (QGuiApplication::platformName().startsWith(u"wayland") &&
        !platformData.ActivationToken.isEmpty()) {
        qputenv("XDG_ACTIVATION_TOKEN", platformData.ActivationToken.toUtf8());
    }
    show();
    window.raise();
    window.activateWindow();
}

} // namespace tikomer
