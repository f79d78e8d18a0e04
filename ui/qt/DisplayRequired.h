#pragma once

#include <QtGlobal>

namespace tikomer {

// Without a display to show windows on (DISPLAY unset or wrong, Wayland with no compositor), Qt
// gives up while the application object is constructed, and aborts with advice to reinstall. While
// this lives, the process instead says in one line on stderr that Tikomer needs a graphical desktop
// and ends with status 1. Qt's other messages meanwhile are held back, and passed on when it ends.
class TDisplayRequired final {
public:
    TDisplayRequired();
    ~TDisplayRequired();
    TDisplayRequired(const TDisplayRequired&) = delete;
    TDisplayRequired& operator=(const TDisplayRequired&) = delete;

private:
    QtMessageHandler Previous;
};

} // namespace tikomer
