#include "NoWindowListEntry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace tikomer {

namespace {

struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using TReply = std::unique_ptr<T, TFree>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The switcher's state is KWin's own; other window managers ignore an atom they do not know.
constexpr std::array SkipStates{"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                "_KDE_NET_WM_STATE_SKIP_SWITCHER"};

// A client sets _NET_WM_STATE itself only while the window is withdrawn; Qt keeps the states it
// finds there when it maps the window.
void AddSkipStates(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    const TReply<xcb_get_property_reply_t> current(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    if (current && current->type == XCB_ATOM_ATOM && current->format == 32) {
        const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
        states.assign(first, first + xcb_get_property_value_length(current.get()) / 4);
    }
    for (const char* name : SkipStates) {
        const xcb_atom_t skip = Atom(connection, name);
        if (skip != xcb_atom_t{XCB_ATOM_NONE} &&
            std::find(states.begin(), states.end(), skip) == states.end()) {
            states.push_back(skip);
        }
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

// The window manager drops _NET_WM_STATE when a window is hidden, so the states are set again
// before every show. Qt sends the show event before it maps the window; a spontaneous one reports
// a window the window manager has mapped again, which keeps its states.
class TSkipStatesOnShow final : public QObject {
public:
    TSkipStatesOnShow(QWidget& window, xcb_connection_t* connection)
        : QObject(&window), Connection(connection) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            AddSkipStates(Connection,
                          static_cast<xcb_window_t>(static_cast<QWidget*>(watched)->winId()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    xcb_connection_t* Connection;
};

} // namespace

void KeepOutOfWindowList(QWidget& window) {
    // The offscreen platform answers for X11 too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    window.installEventFilter(new TSkipStatesOnShow(window, x11->connection()));
}

} // namespace tikomer
