#include "FormStyle.h"

#include "NoWindowListEntry.h"
#include "WindowPlace.h"
#include "WindowsFont.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tikomer {

void SetUpToolWindow(QWidget& window, QSize clientSize, const QString& caption,
                     TWindowListEntry entry) {
    // A window of the normal type: Qt's tool windows are utility windows to the window manager,
    // which KWin hides while another program is active. Kept out of the window list instead.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    if (entry == TWindowListEntry::None) {
        KeepOutOfWindowList(window);
    }
    KeepPlaceWhileHidden(window);
    window.setFixedSize(clientSize);
    window.setWindowTitle(caption);
    window.setFont(WindowsFont(11));
    window.setBackgroundRole(QPalette::Button);
    window.setAutoFillBackground(true);
}

void PlaceLabel(QLabel& label, int left, int top) {
    label.move(left, top);
    label.adjustSize();
}

void PlaceRadioItem(QRadioButton& item, int index) {
    // The group's contents rectangle lies inside its frame, under the caption, as the style
    // draws them.
    constexpr int Items = 4;
    const QRect contents = item.parentWidget()->contentsRect();
    const int itemHeight = contents.height() / Items;
    const int top = contents.top() + (contents.height() % Items) / 2;
    const int left = std::max(contents.left(), 8);
    item.setGeometry(left, top + index * itemHeight, contents.right() - left, itemHeight);
}

void ShowHiddenWindow(QWidget& window) {
    if (window.isVisible()) {
        return;
    }
    window.show();
    window.raise();
    window.activateWindow();
    // hide() drops the widgets' active window at once, but the platform's focus window only on
    // the window system's focus-out, which xcb defers in case a focus-in follows. A window shown
    // again before that keeps the platform's focus and gets no further activation, which would
    // leave it active on screen with no control holding the keyboard focus.
    if (QGuiApplication::focusWindow() == window.windowHandle() &&
        QApplication::activeWindow() != &window) {
        QApplication::setActiveWindow(&window);
    }
}

} // namespace tikomer
