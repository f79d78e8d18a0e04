#pragma once

#include <QIcon>

namespace tikomer {

// The white clock face for the notification area, at every size that is shipped.
QIcon TrayIconImage();

// The silver stopwatch: the icon of the window list and the desktop entry.
QIcon ApplicationIcon();

} // namespace tikomer
