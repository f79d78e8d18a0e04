// Run by the end-to-end tests beside the program: prints, one a line and as they reach the root
// window, the startup notification messages (reassembled from their 20-byte pieces, per sending
// window) and the activation requests sent to the window manager. Runs until it is killed.
//
//   startup-info WINDOW TEXT
//   active-window WINDOW source=SOURCE time=TIME
//
// It prints "listening" once it receives them, so that a test starts what it watches after.
// With --time it prints the X server's current time instead and ends: the time a launcher puts
// in the startup id of a start the user asks for now.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (reply == nullptr) {
        std::fprintf(stderr, "no atom %s\n", name);
        std::exit(1);
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The time of a property change on a window of its own, as the protocol's clients learn it.
std::uint32_t ServerTime(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                        8, 0, nullptr);
    xcb_flush(connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const std::uint32_t time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
            std::free(event);
            return time;
        }
        std::free(event);
    }
    std::fprintf(stderr, "the display closed\n");
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (argc > 1 && std::strcmp(argv[1], "--time") == 0) {
        std::printf("%u\n", ServerTime(connection, root));
        return 0;
    }
    const xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
    const xcb_atom_t active = Atom(connection, "_NET_ACTIVE_WINDOW");
    // Startup messages go out with PropertyChange; requests to the window manager with
    // SubstructureRedirect, which only the window manager may select, and SubstructureNotify
    // (or StructureNotify, as Qt sends its own).
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                               XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server has taken the mask before "listening" goes out.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::printf("listening\n");
    std::fflush(stdout);

    std::map<xcb_window_t, std::string> pending;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type == active && message->format == 32) {
                std::printf("active-window 0x%x source=%u time=%u\n", message->window,
                            message->data.data32[0], message->data.data32[1]);
            } else if ((message->type == begin || message->type == more) && message->format == 8) {
                std::string& text = pending[message->window];
                if (message->type == begin) {
                    text.clear();
                }
                const char* piece = reinterpret_cast<const char*>(message->data.data8);
                const std::size_t length = strnlen(piece, 20);
                text.append(piece, length);
                if (length < 20) {
                    std::printf("startup-info 0x%x %s\n", message->window, text.c_str());
                    pending.erase(message->window);
                }
            }
            std::fflush(stdout);
        }
        std::free(event);
    }
    return 0;
}
