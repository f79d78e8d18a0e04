#pragma once

#include "SingleInstance.h"

#include <functional>

class QWidget;

namespace tikomer {

// Shows `window` if it is hidden, through `show`, then raises and activates it with the platform
// data of the start that asked, where the platform's plugin reads it: the Wayland plugin takes the
// activation token from XDG_ACTIVATION_TOKEN when it next activates a window; on X11 the window
// takes the startup id, and the start's feedback ends.
void ActivateWithPlatformData(QWidget& window, const TPlatformData& platformData,
                              const std::function<void()>& show);

} // namespace tikomer
