#include "MessageBoxService.h"

#include "NoWindowListEntry.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace tikomer {

namespace {

// A disabled window is still the window manager's: its frame's close button and Alt+F4 still reach
// it, and a click raises and activates it. Every close of it is refused, whether it comes as a
// spontaneous close event (X11) or as a call of QWindow::close(), by which Qt's Wayland plugin
// passes on the compositor's close: the program never closes a window itself, and its own end
// (Konec, a quit signal, the session's end) closes the boxes first, which takes the guard away.
// Once activated, the window hands the activation on to the innermost box, as a platform's modal
// box does, so that the box never stays hidden behind a window that waits for it.
class TDisabledWindowGuard final : public QObject {
public:
    explicit TDisabledWindowGuard(std::function<QWidget*()> innermostBox)
        : InnermostBox(std::move(innermostBox)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::WindowActivate) {
            if (QWidget* box = InnermostBox()) {
                box->raise();
                box->activateWindow();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QWidget*()> InnermostBox;
};

// Disabling a window makes Qt take the focus out of it, and enabling it again does not give it
// back: each window's focused control is kept for when the box has closed.
struct TDisabledWindow {
    QPointer<QWidget> Window;
    QPointer<QWidget> Focus;
};

std::vector<TDisabledWindow> DisableUsableWindows(const std::vector<QWidget*>& windows,
                                                  QObject& guard) {
    std::vector<TDisabledWindow> disabled;
    for (QWidget* window : windows) {
        if (window != nullptr && window->isVisible() && window->isEnabled()) {
            disabled.push_back({window, window->focusWidget()});
            window->setEnabled(false);
            window->installEventFilter(&guard);
        }
    }
    return disabled;
}

// The focus goes back as to a window that is activated again, which selects the X field's text.
void EnableAgain(const std::vector<TDisabledWindow>& disabled, QObject& guard) {
    for (const TDisabledWindow& window : disabled) {
        if (window.Window) {
            window.Window->removeEventFilter(&guard);
            window.Window->setEnabled(true);
            if (window.Focus && window.Focus->isEnabled() &&
                window.Focus->isVisibleTo(window.Window)) {
                window.Focus->setFocus(Qt::ActiveWindowFocusReason);
            }
        }
    }
}

// Activates the window again. Some window managers (xfwm4) pass the activation on, once the box
// has gone, to a window of their own choosing, before or after the program's request: until the
// user does something, activation that goes to another of the program's windows is taken back.
// Activation that leaves the program is left alone.
class TActivationReturn final : public QObject {
public:
    explicit TActivationReturn(QWidget& window) : QObject(&window) {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [&window](QWindow* focused) {
            if (focused != nullptr && focused != window.windowHandle() && window.isVisible()) {
                window.activateWindow();
            }
        });
        qApp->installEventFilter(this);
        // The window manager passes the activation on within a few of its events.
        QTimer::singleShot(ReturnTimeMs, this, &QObject::deleteLater);
        window.activateWindow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int ReturnTimeMs = 1000;
};

void CentreOnScreen(QMessageBox& box) {
    const QScreen* screen = box.screen();
    if (screen == nullptr) {
        return;
    }
    QRect frame = box.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    box.move(frame.topLeft());
}

} // namespace

TMessageBoxService::TMessageBoxService(TWindowList programWindows)
    : ProgramWindows(std::move(programWindows)) {}

bool TMessageBoxService::ShowBox(TBoxKind kind, const std::string& text) {
    if (Closing) {
        return false;
    }
    // No parent: a box must never bring a window hidden in the tray back with it.
    QMessageBox box(kind == bkError ? QMessageBox::Critical : QMessageBox::Information,
                    QString::fromUtf8(BoxCaption(kind)), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::NonModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // A plain "OK", as message boxes have on every desktop; some styles give it a theme icon.
    box.button(QMessageBox::Ok)->setIcon(QIcon());

    // finished() tells OK (its button, Enter, Esc) from the frame's close button; result() read
    // afterwards does not.
    bool closedWithOk = false;
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, [&](int result) {
        closedWithOk = result == QMessageBox::Ok;
        loop.quit();
    });

    // As a platform's modal box does, the box gives activation back, once closed, to the window
    // that had it when the box opened.
    const QPointer<QWidget> activeBefore = QApplication::activeWindow();
    TDisabledWindowGuard guard(
        [this]() -> QWidget* { return Open.empty() ? nullptr : Open.back(); });
    const std::vector<TDisabledWindow> disabled = DisableUsableWindows(ProgramWindows(), guard);
    // A window of the normal type with only a close button: mutter and muffin list a dialog
    // transient for none of their windows whatever its states say, and Cinnamon's window list
    // shows every dialog that skips the task bar as a window of the program's entry.
    box.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    KeepOutOfWindowList(box);
    // Transient for the window it came over, as a platform's box is, so that the window manager
    // gives that window the activation back when the box closes. Never for a hidden window.
    if (activeBefore && activeBefore->isVisible()) {
        box.winId();
        box.windowHandle()->setTransientParent(activeBefore->windowHandle());
    }
    Open.emplace_back(&box);
    box.show();
    // A window manager gives a new dialog the activation, but not always a new normal window.
    box.activateWindow();
    // After show(), which gives the box its final size.
    CentreOnScreen(box);
    loop.exec();
    std::erase(Open, QPointer<QMessageBox>(&box));
    EnableAgain(disabled, guard);
    if (activeBefore && activeBefore->isVisible()) {
        new TActivationReturn(*activeBefore);
    }
    return closedWithOk && !Closing;
}

void TMessageBoxService::CloseAllAsNotOk() {
    Closing = true;
    // Innermost first, as a user would have to close them.
    const std::vector<QPointer<QMessageBox>> open = Open;
    std::for_each(open.rbegin(), open.rend(), [](const QPointer<QMessageBox>& box) {
        if (box) {
            box->done(0);
        }
    });
}

} // namespace tikomer
