#include "FormStyle.h"

#include "WindowsFont.h"

#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tikomer {

void SetUpToolWindow(QWidget& window, QSize clientSize, const QString& caption,
                     TWindowListEntry entry) {
    // A tool window has no entry in the window list.
    window.setWindowFlags((entry == TWindowListEntry::None ? Qt::Tool : Qt::Window) |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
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
    // Back where it was when hidden, moved by the user or not. The window manager places a window
    // shown again anew unless the program has set its position: QWidget::move to where the window
    // already is sets nothing, QWindow::setPosition does.
    if (QWindow* handle = window.windowHandle(); handle != nullptr) {
        handle->setPosition(window.geometry().topLeft());
    }
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace tikomer
