#pragma once

#include "WaylandDesktop.h"

#include <QtGlobal>

namespace tikomer {

// Without a display to show windows on (DISPLAY unset or wrong, Wayland with no compositor), Qt
// gives up while the application object is constructed, and aborts with advice to reinstall. While
// this lives, the process instead says in one line on stderr what Tikomer lacks and ends with
// status 1. Qt's other messages meanwhile are held back, and passed on when it ends. Where a
// Wayland compositor answered, the failure is Qt's platform's, not the desktop's: Qt's own lines
// about it come first, then the line that names what to install.
class TDisplayRequired final {
public:
    explicit TDisplayRequired(const TWaylandDesktop& desktop);
    ~TDisplayRequired();
    TDisplayRequired(const TDisplayRequired&) = delete;
    TDisplayRequired& operator=(const TDisplayRequired&) = delete;

private:
    QtMessageHandler Previous = nullptr;
};

} // namespace tikomer
