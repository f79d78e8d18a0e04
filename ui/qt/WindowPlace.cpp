#include "WindowPlace.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace tikomer {

namespace {

// Spontaneous hide and show events come from the window manager (minimised and restored), which
// keeps the place itself.
class TPlaceKeeper final : public QObject {
public:
    explicit TPlaceKeeper(QWidget& window) : QObject(&window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            Place = window->geometry().topLeft();
        } else if (event->type() == QEvent::Show && !event->spontaneous() && Place) {
            PutBack(*window, *Place);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Qt sends the show event before it maps the window. QWidget::setGeometry to where the widget
    // already is sets nothing, and the window manager places a window shown again anew unless the
    // program has set its position: QWindow::setPosition sets it.
    static void PutBack(QWidget& window, QPoint clientOrigin) {
        window.setGeometry(QRect(clientOrigin, window.size()));
        if (QWindow* handle = window.windowHandle(); handle != nullptr) {
            handle->setPosition(clientOrigin);
        }
    }

    std::optional<QPoint> Place;
};

} // namespace

void KeepPlaceWhileHidden(QWidget& window) {
    window.installEventFilter(new TPlaceKeeper(window));
}

} // namespace tikomer
