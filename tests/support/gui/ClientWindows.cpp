/*
 * Finds and drives the top-level windows of other processes through Qt's own X connection, using
 * xcb requests. A window is matched to a process by its _NET_WM_PID property, found either among
 * the root window's direct children or in the window manager's stacking list on the root. Window
 * state is read from _NET_WM_STATE. Keys and close requests go out as synthetic X events. When the
 * application is not on X11, every function finds nothing or does nothing.
 */
#include "gui/ClientWindows.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb replies are allocated with malloc and belong to the caller, so they are freed with
// std::free.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T *value)
{
    return Reply<T>(value, &std::free);
}

xcb_connection_t *Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null when the application is not running on X11.
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t *c)
{
    // The root of the first screen.
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t Atom(xcb_connection_t *c, const char *name)
{
    // only_if_exists is 0, so an unknown name is created; a failed request gives XCB_ATOM_NONE.
    const auto answer = reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
    return answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray Property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const auto answer =
        reply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr));
    // A missing property comes back with type NONE; both that and a failed request give empty
    // bytes.
    if (!answer || answer->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(answer.get())),
                      xcb_get_property_value_length(answer.get()));
}

bool IsMapped(xcb_connection_t *c, xcb_window_t window)
{
    const auto answer = reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // Only VIEWABLE counts, meaning the window and all its ancestors are mapped.
    return answer && answer->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The process that made the window (its _NET_WM_PID), or 0.
qint64 OwnerPid(xcb_connection_t *c, xcb_window_t window)
{
    const QByteArray owner = Property(c, window, Atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL);
    std::uint32_t pid = 0;
    // A CARDINAL pid is one 32-bit value, so anything other than 4 bytes counts as no owner.
    if (owner.size() != sizeof pid)
        return 0;
    std::memcpy(&pid, owner.constData(), sizeof pid);
    return pid;
}

// The window's caption.
QString Title(xcb_connection_t *c, xcb_window_t window)
{
    return QString::fromUtf8(Property(c, window, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING")));
}

// The window manager shows the window in the state named `stateName` (_NET_WM_STATE).
bool InState(std::uint32_t window, const char *stateName)
{
    xcb_connection_t *c = Connection();
    if (!c)
        return false;
    const QByteArray states = Property(c, window, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM);
    const xcb_atom_t wanted = Atom(c, stateName);
    // Three atoms take 12 bytes and are read at offsets 0, 4 and 8; a trailing partial atom is
    // ignored.
    for (qsizetype at = 0; at + qsizetype(sizeof wanted) <= states.size(); at += sizeof wanted) {
        xcb_atom_t state = XCB_ATOM_NONE;
        std::memcpy(&state, states.constData() + at, sizeof state);
        if (state == wanted)
            return true;
    }
    return false;
}

xcb_keycode_t KeycodeOf(xcb_connection_t *c, xcb_keysym_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    // For keycodes 8 to 255, count is 248.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto map =
        reply(xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr));
    if (!map)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int i = 0; i < count; ++i)
        if (syms[i * map->keysyms_per_keycode] == keysym)
            return xcb_keycode_t(setup->min_keycode + i);
    return 0;
}

} // namespace

QList<ClientWindow> ShownWindowsOf(qint64 pid)
{
    QList<ClientWindow> found;
    xcb_connection_t *c = Connection();
    if (!c)
        return found;
    // Only the root's direct children are examined, which is why a window manager's frames hide
    // the clients.
    const auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, Root(c)), nullptr));
    if (!tree)
        return found;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (OwnerPid(c, children[i]) != pid || !IsMapped(c, children[i]))
            continue;
        found.append({children[i], Title(c, children[i])});
    }
    return found;
}

bool KeptAboveOthers(std::uint32_t window)
{
    return InState(window, "_NET_WM_STATE_ABOVE");
}

QList<std::uint32_t> StackingOrder()
{
    QList<std::uint32_t> order;
    xcb_connection_t *c = Connection();
    if (!c)
        return order;
    // Without a window manager the property is missing and the list is empty.
    const QByteArray windows = Property(c, Root(c), Atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    for (qsizetype at = 0; at + qsizetype(sizeof(xcb_window_t)) <= windows.size(); at += sizeof(xcb_window_t)) {
        xcb_window_t window = XCB_WINDOW_NONE;
        std::memcpy(&window, windows.constData() + at, sizeof window);
        order.append(window);
    }
    return order;
}

QList<ClientWindow> StackedWindowsOf(qint64 pid)
{
    QList<ClientWindow> found;
    xcb_connection_t *c = Connection();
    if (!c)
        return found;
    // Keeps StackingOrder's bottom-to-top order; these windows are not checked for being mapped.
    for (const std::uint32_t window : StackingOrder()) {
        if (OwnerPid(c, window) == pid)
            found.append({window, Title(c, window)});
    }
    return found;
}

bool ShownAsModal(std::uint32_t window)
{
    return InState(window, "_NET_WM_STATE_MODAL");
}

void SendKey(std::uint32_t window, std::uint32_t keysym, std::uint16_t modifiers)
{
    xcb_connection_t *c = Connection();
    if (!c)
        return;
    xcb_key_press_event_t event{};
    // Keycode 0 when no key carries the keysym.
    event.detail = KeycodeOf(c, keysym);
    event.time = XCB_CURRENT_TIME;
    event.root = Root(c);
    event.event = window;
    event.child = XCB_WINDOW_NONE;
    event.state = modifiers;
    event.same_screen = 1;
    event.response_type = XCB_KEY_PRESS;
    // propagate is 0 and the mask names key presses, so the event goes to the clients that
    // selected them on this window.
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_KEY_PRESS, reinterpret_cast<const char *>(&event));
    event.response_type = XCB_KEY_RELEASE;
    // The same event, with only its type changed, releases the key.
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_KEY_RELEASE, reinterpret_cast<const char *>(&event));
    // Flushed so both events leave at once instead of waiting in xcb's buffer.
    xcb_flush(c);
}

void RequestClose(std::uint32_t window)
{
    xcb_connection_t *c = Connection();
    if (!c)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // An empty event mask sends the message to the client that created the window, which is how
    // WM_DELETE_WINDOW reaches it.
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}
