#pragma once

class QWidget;

namespace tikomer {

// A window that the program hides comes back where it was, moved by the user or not. Once hidden,
// the window manager has taken its frame away, and what the window system then reports as its
// place differs by the frame on some window managers; so the place is taken as the window goes.
void KeepPlaceWhileHidden(QWidget& window);

} // namespace tikomer
