// SPDX-License-Identifier: MIT
// The X11 side of the form library, on the connection Qt already has open.
#include "vcl/X11.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace vcl::x11 {

namespace {

// Null means either another platform plugin or no application object, and the functions below then
// give up quietly. The connection belongs to Qt, so nothing here may close it.
xcb_connection_t* Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

// Waits for a server round trip. The 0 (only_if_exists) makes the server create the atom if the
// name is new, so XCB_ATOM_NONE comes back only when the request fails. The reply is malloc'd by
// xcb and freed here.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The QPointer turns null when the widget is deleted, which lets the filter and Unwatch recognise
// a stale entry.
struct Watch {
    QPointer<QWidget> window;
    std::function<void()> lost;
};

// Qt asks for structure notifications on its windows, so their destruction comes by as
// an event here even when another client caused it.
class DestroyWatcher : public QAbstractNativeEventFilter {
public:
    std::map<xcb_window_t, Watch> watches;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client through SendEvent; masking it off lets
        // both kinds match. For example, 145 & 0x7f gives 17, XCB_DESTROY_NOTIFY.
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        const auto found = watches.find(destroyed->window);
        if (found == watches.end())
            return false;
        // Copied and erased before the call, because the callback may itself call WatchDestroy or
        // Unwatch and change the map. It also makes the watch fire at most once.
        const Watch watch = found->second;
        watches.erase(found);
        if (watch.window && watch.lost)
            watch.lost();
        // False even after a match, so that Qt still handles the event.
        return false;
    }
};

// Built and installed on first use, then kept for the rest of the program. It needs qGuiApp, so
// callers check Active() first.
DestroyWatcher* Watcher()
{
    static DestroyWatcher* watcher = [] {
        auto* made = new DestroyWatcher;
        qGuiApp->installNativeEventFilter(made);
        return made;
    }();
    return watcher;
}

} // namespace

bool Active() { return Connection() != nullptr; }

void SetMotifHints(QWidget* window, unsigned functions, unsigned decorations)
{
    xcb_connection_t* connection = Connection();
    // internalWinId() is 0 until the native window exists; unlike winId(), it does not create one.
    if (!connection || !window->internalWinId())
        return;
    constexpr std::uint32_t kFunctionsGiven = 1;
    constexpr std::uint32_t kDecorationsGiven = 2;
    // The first word says which of the following fields count: 1 | 2 = 3 covers functions and
    // decorations, and the two trailing zeros stay unflagged.
    const std::uint32_t hints[5] = {kFunctionsGiven | kDecorationsGiven, functions, decorations, 0, 0};
    const xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->internalWinId()), atom, atom, 32, 5, hints);
    // xcb buffers requests, and this one has no reply to wait for that would push it out.
    xcb_flush(connection);
}

std::optional<QMargins> FrameExtents(QWidget* window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window->internalWinId())
        return std::nullopt;
    // Asked for every few milliseconds while a window is being placed: the name is looked up once. The program
    // keeps its one connection, to one server, for its whole life.
    static const xcb_atom_t extentsAtom = Atom(connection, "_NET_FRAME_EXTENTS");
    // The length 4 counts 32-bit units, hence the 16 bytes tested below.
    const xcb_get_property_cookie_t cookie
        = xcb_get_property(connection, 0, xcb_window_t(window->internalWinId()), extentsAtom, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::optional<QMargins> extents;
    // A property not yet set gives a reply with format 0, so the result stays empty.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // Left, right, top, bottom.
        const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // QMargins takes left, top, right, bottom, so the middle two swap: 1, 2, 30, 4 becomes
        // QMargins(1, 30, 2, 4).
        extents = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    std::free(reply);
    return extents;
}

bool ManagerRuns(QWidget* window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window->internalWinId())
        return false;
    // The tree is queried only to learn the root of the window's screen.
    xcb_query_tree_reply_t* tree
        = xcb_query_tree_reply(connection, xcb_query_tree(connection, xcb_window_t(window->internalWinId())), nullptr);
    if (!tree)
        return false;
    const xcb_window_t root = tree->root;
    std::free(tree);
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
    // all_event_masks combines what all clients selected on the root, so another program's
    // redirect shows up here.
    const bool managed = attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    std::free(attributes);
    return managed;
}

void WatchDestroy(QWidget* window, std::function<void()> lost)
{
    if (!Active() || !window->internalWinId())
        return;
    // A recreated native window has a new id, so assigning by id alone could leave the widget's
    // old entry behind.
    Unwatch(window);
    Watcher()->watches[xcb_window_t(window->internalWinId())] = Watch{window, std::move(lost)};
}

void Unwatch(QWidget* window)
{
    if (!Active())
        return;
    auto& watches = Watcher()->watches;
    // Matches by widget, not id, so it works even after the native window has gone, and sweeps out
    // entries whose widget was deleted.
    for (auto it = watches.begin(); it != watches.end();)
        it = it->second.window == window || !it->second.window ? watches.erase(it) : std::next(it);
}

void ResyncFocus()
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return;
    xcb_get_input_focus_reply_t* reply
        = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // handle() is tested first because winId() would create a missing native window. If the
        // focus is on none of these windows, the loop ends with nothing sent.
        if (!window->handle() || !window->isVisible() || xcb_window_t(window->winId()) != focus)
            continue;
        if (QGuiApplication::focusWindow() == window)
            return;
        // The notice as the server gives it when the focus arrives from another top-level window; it goes to
        // this program alone, which selects focus changes on its windows.
        xcb_focus_in_event_t notice{};
        notice.response_type = XCB_FOCUS_IN;
        notice.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        notice.event = focus;
        notice.mode = XCB_NOTIFY_MODE_NORMAL;
        // xcb_send_event always reads 32 bytes, more than the notice holds, so it is copied into a
        // zeroed buffer of full event size.
        char event[32] = {};
        static_assert(sizeof notice <= sizeof event);
        std::memcpy(event, &notice, sizeof notice);
        xcb_send_event(connection, 0, focus, XCB_EVENT_MASK_FOCUS_CHANGE, event);
        xcb_flush(connection);
        return;
    }
}

} // namespace vcl::x11
