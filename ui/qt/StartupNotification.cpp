/*
 * Ends the X11 start-up feedback for a later start that handed its request over, and lets the
 * window take the focus as of that start. TakeStartupId writes the id onto the window before it is
 * shown. CompleteStartup then reads the time in the id and asks the window manager to activate the
 * window as of it; if the window is not yet on screen, the request waits for its first exposure.
 * It also broadcasts the id's "remove" message in 20-byte client-message pieces. Both do nothing
 * without an X11 connection or with an empty id, and each atom is interned with a blocking round
 * trip.
 */
#include "StartupNotification.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace tikomer {

namespace {

// xcb hands the caller replies allocated with malloc, so TReply releases them with std::free.
struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using TReply = std::unique_ptr<T, TFree>;

// The offscreen platform answers for X11 too, without a connection.
xcb_connection_t* X11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// only_if_exists 0 creates the atom if the server lacks it; a failed request yields XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The root comes from the window's geometry reply; a failed request yields XCB_WINDOW_NONE, as the
// root.
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    const TReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return geometry ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Qt keeps the user time on a window of its own where the window manager supports that.
xcb_window_t UserTimeWindow(xcb_connection_t* connection, xcb_window_t window) {
    const TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, Atom(connection, "_NET_WM_USER_TIME_WINDOW"),
                         XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    // Only a single 32-bit value of type WINDOW is taken; any other reply falls back to the window
    // itself.
    if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 &&
        xcb_get_property_value_length(reply.get()) == 4) {
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    }
    return window;
}

// The activation of an application's own request (source 1), as of the user's action. Qt's own
// request, sent as well, carries the time of the last event Qt saw instead.
void RequestActivation(xcb_connection_t* connection, xcb_window_t window, std::uint32_t time) {
    const std::uint32_t userTime = time;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, UserTimeWindow(connection, window),
                        Atom(connection, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &userTime);
    const QWindow* focus = QGuiApplication::focusWindow();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(connection, "_NET_ACTIVE_WINDOW");
    // data32[2] names this program's currently focused window, or 0 when it has none.
    event.data.data32[0] = 1;
    event.data.data32[1] = time;
    event.data.data32[2] = focus != nullptr ? static_cast<std::uint32_t>(focus->winId()) : 0;
    // Client messages to the window manager go to the root with both substructure masks, so the
    // manager's redirect selection receives them.
    xcb_send_event(connection, 0, RootOf(connection, window),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// A window manager ignores a request for a window it does not manage yet: a window shown from
// hidden is asked for once it is on screen.
class TActivationWhenExposed final : public QObject {
public:
    TActivationWhenExposed(QWindow& window, xcb_connection_t* connection, std::uint32_t time)
        : QObject(&window), Connection(connection), Time(time) {
        setObjectName(QStringLiteral("TActivationWhenExposed"));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window->isExposed()) {
            // Several exposures may come before the deferred delete.
            window->removeEventFilter(this);
            RequestActivation(Connection, static_cast<xcb_window_t>(window->winId()), Time);
            // Deferred, because the object is inside its own event filter here.
            deleteLater();
        }
        // The base result is false, so the exposure still reaches the window.
        return QObject::eventFilter(watched, event);
    }

private:
    xcb_connection_t* Connection;
    std::uint32_t Time;
};

void ActivateWhenExposed(QWindow& window, xcb_connection_t* connection, std::uint32_t time) {
    // Only the latest start's request stands.
    delete window.findChild<QObject*>(QStringLiteral("TActivationWhenExposed"),
                                      Qt::FindDirectChildrenOnly);
    if (window.isExposed()) {
        RequestActivation(connection, static_cast<xcb_window_t>(window.winId()), time);
        return;
    }
    window.installEventFilter(new TActivationWhenExposed(window, connection, time));
}

// Sent as the protocol's X messages: from a window of the sender's, which tells its pieces from
// another sender's, to the root with PropertyChange.
void BroadcastStartupMessage(xcb_connection_t* connection, xcb_window_t window,
                             const QByteArray& message) {
    const xcb_window_t root = RootOf(connection, window);
    const xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
    bool first = true;
    // Only the first piece is typed _NET_STARTUP_INFO_BEGIN; the receiver joins the following
    // _NET_STARTUP_INFO pieces by the sending window.
    for (const std::array<char, 20>& piece : StartupMessagePieces(message)) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = window;
        event.type = first ? begin : more;
        std::memcpy(event.data.data8, piece.data(), piece.size());
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
        first = false;
    }
    xcb_flush(connection);
}

} // namespace

void TakeStartupId(QWidget& window, const QByteArray& startupId) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || startupId.isEmpty()) {
        return;
    }
    // Format 8 with UTF8_STRING; the length excludes any terminating nul.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()),
                        Atom(connection, "_NET_STARTUP_ID"), Atom(connection, "UTF8_STRING"), 8,
                        static_cast<std::uint32_t>(startupId.size()), startupId.constData());
    xcb_flush(connection);
}

void CompleteStartup(QWidget& window, const QByteArray& startupId) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || startupId.isEmpty()) {
        return;
    }
    // The activation needs both a valid time in the id and a native window handle; the remove
    // message goes out in any case, ending the feedback.
    if (const std::optional<std::uint32_t> time = StartupTime(startupId);
        time && window.windowHandle() != nullptr) {
        ActivateWhenExposed(*window.windowHandle(), connection, *time);
    }
    BroadcastStartupMessage(connection, static_cast<xcb_window_t>(window.winId()),
                            StartupRemoveMessage(startupId));
}

std::optional<std::uint32_t> StartupTime(const QByteArray& startupId) {
    constexpr QByteArrayView Marker("_TIME");
    // The last "_TIME" counts. "x_TIME123" gives 123, and "x_TIME123y" also gives 123, since
    // from_chars stops at the first non-digit.
    const qsizetype at = startupId.lastIndexOf(Marker);
    if (at < 0) {
        return std::nullopt;
    }
    const char* first = startupId.constData() + at + Marker.size();
    const char* last = startupId.constData() + startupId.size();
    std::uint32_t time = 0;
    const auto [end, error] = std::from_chars(first, last, time);
    // Time 0 is the protocol's "current time", no time of a user's action.
    if (error != std::errc() || end == first || time == 0) {
        return std::nullopt;
    }
    return time;
}

QByteArray StartupRemoveMessage(const QByteArray& startupId) {
    QByteArray message("remove: ID=");
    for (const char c : startupId) {
        if (c == ' ' || c == '"' || c == '\\') {
            message.append('\\');
        }
        message.append(c);
    }
    return message;
}

std::vector<std::array<char, 20>> StartupMessagePieces(const QByteArray& message) {
    // The nul byte that ends the message counts as part of it.
    const qsizetype length = message.size() + 1;
    // Rounded up to whole pieces: a 39-byte message with its nul is 40 bytes, so 2 pieces; a
    // 40-byte one needs 3, the last holding only the nul. An empty message gives 1 piece of nul
    // bytes.
    std::vector<std::array<char, 20>> pieces(static_cast<std::size_t>((length + 19) / 20));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i].fill('\0');
        const auto offset = static_cast<qsizetype>(i * 20);
        // For a piece past the message's text, count is 0 or negative and nothing is copied, so it
        // stays all nul bytes.
        const qsizetype count = std::min<qsizetype>(20, message.size() - offset);
        if (count > 0) {
            std::memcpy(pieces[i].data(), message.constData() + offset,
                        static_cast<std::size_t>(count));
        }
    }
    return pieces;
}

} // namespace tikomer
