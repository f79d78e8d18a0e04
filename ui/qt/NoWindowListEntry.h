#pragma once

class QWidget;

namespace tikomer {

// Keeps a top-level window out of the task lists, pagers and window switchers of X11 desktops.
// Panels read _NET_WM_STATE for that, and window managers add the skip states on their own only to
// some window types, if at all. Elsewhere it does nothing.
void KeepOutOfWindowList(QWidget& window);

} // namespace tikomer
