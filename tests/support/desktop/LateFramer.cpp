// SPDX-License-Identifier: MIT
// A window manager of the tests' own that frames each window late and in two steps, as KWin does now and then on a
// busy machine. At the map request it puts the window into a frame of one pixel and maps both; only once the window
// has not asked to move for six seconds does it state the frame (_NET_FRAME_EXTENTS) and grow the frame round the
// window. A program that places its window by the frame it can work out from the window tree in between misplaces
// the window, and so does one that stops waiting for the frame after a few seconds: a busy Mutter has taken more
// than five. It manages the server named by DISPLAY until it is killed.
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLate = std::chrono::milliseconds(6000);
// The frame once built: a border of 2 pixels and a title bar of 24.
constexpr int kBorder = 2;
constexpr int kTitle = 24;

struct Managed {
    xcb_window_t frame = 0;
    int x = 0, y = 0; // the frame's top-left corner on the screen
    int width = 0, height = 0; // the client's size
    bool built = false;
    Clock::time_point buildAt;

    int left() const { return built ? kBorder : 0; }
    int top() const { return built ? kTitle : 0; }
};

xcb_connection_t* connection = nullptr;
xcb_screen_t* screen = nullptr;
xcb_atom_t frameExtents = XCB_ATOM_NONE;
std::map<xcb_window_t, Managed> managed;

xcb_atom_t Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void Set32(xcb_window_t window, const char* property, xcb_atom_t type, const std::uint32_t* values, std::uint32_t n)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(property), type, 32, n, values);
}

void PlaceFrame(const Managed& m)
{
    const std::uint32_t values[] = {std::uint32_t(m.x), std::uint32_t(m.y),
        std::uint32_t(m.built ? m.width + 2 * kBorder : 1), std::uint32_t(m.built ? m.height + kTitle + kBorder : 1)};
    xcb_configure_window(connection, m.frame,
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
}

// Tells the client where it stands on the screen, as a window manager must after moving it.
void TellPlace(xcb_window_t client, const Managed& m)
{
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = client;
    notice.window = client;
    notice.x = std::int16_t(m.x + m.left());
    notice.y = std::int16_t(m.y + m.top());
    notice.width = std::uint16_t(m.width);
    notice.height = std::uint16_t(m.height);
    char event[32] = {};
    std::memcpy(event, &notice, sizeof notice);
    xcb_send_event(connection, 0, client, XCB_EVENT_MASK_STRUCTURE_NOTIFY, event);
}

void Manage(xcb_window_t client)
{
    xcb_get_geometry_reply_t* geometry
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr);
    if (!geometry)
        return;
    Managed m;
    m.x = geometry->x;
    m.y = geometry->y;
    m.width = geometry->width;
    m.height = geometry->height;
    std::free(geometry);
    m.frame = xcb_generate_id(connection);
    // The frame redirects what its client asks of its own place and size to this manager.
    const std::uint32_t attributes[]
        = {screen->black_pixel, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, m.frame, screen->root, std::int16_t(m.x), std::int16_t(m.y), 1,
        1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, attributes);
    xcb_change_save_set(connection, XCB_SET_MODE_INSERT, client);
    xcb_reparent_window(connection, client, m.frame, 0, 0);
    xcb_map_window(connection, client);
    xcb_map_window(connection, m.frame);
    m.buildAt = Clock::now() + kLate;
    managed[client] = m;
}

void Build(xcb_window_t client, Managed& m)
{
    m.built = true;
    // Left, right, top, bottom.
    const std::uint32_t extents[] = {kBorder, kBorder, kTitle, kBorder};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, client, frameExtents, XCB_ATOM_CARDINAL, 32, 4, extents);
    PlaceFrame(m);
    const std::uint32_t inside[] = {kBorder, kTitle};
    xcb_configure_window(connection, client, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, inside);
    TellPlace(client, m);
}

void Forget(xcb_window_t client, bool clientGone)
{
    const auto found = managed.find(client);
    if (found == managed.end())
        return;
    if (!clientGone)
        xcb_reparent_window(connection, client, screen->root, std::int16_t(found->second.x + found->second.left()),
            std::int16_t(found->second.y + found->second.top()));
    xcb_destroy_window(connection, found->second.frame);
    managed.erase(found);
}

void Configure(const xcb_configure_request_event_t* request)
{
    const auto found = managed.find(request->window);
    if (found == managed.end()) {
        // Not framed yet: done as asked. The mask's bits name the fields in this order.
        const std::uint32_t fields[] = {std::uint32_t(request->x), std::uint32_t(request->y), request->width,
            request->height, request->border_width, request->sibling, request->stack_mode};
        std::uint32_t values[7];
        int n = 0;
        for (int bit = 0; bit < 7; ++bit)
            if (request->value_mask & (1u << bit))
                values[n++] = fields[bit];
        xcb_configure_window(connection, request->window, request->value_mask, values);
        return;
    }
    // A move names where the frame goes (north-west gravity), as Qt asks when it places a window by its frame.
    Managed& m = found->second;
    if (request->value_mask & XCB_CONFIG_WINDOW_X)
        m.x = request->x;
    if (request->value_mask & XCB_CONFIG_WINDOW_Y)
        m.y = request->y;
    if (request->value_mask & XCB_CONFIG_WINDOW_WIDTH)
        m.width = request->width;
    if (request->value_mask & XCB_CONFIG_WINDOW_HEIGHT)
        m.height = request->height;
    PlaceFrame(m);
    const std::uint32_t size[] = {std::uint32_t(m.width), std::uint32_t(m.height)};
    xcb_configure_window(connection, request->window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    TellPlace(request->window, m);
    if (!m.built)
        m.buildAt = Clock::now() + kLate;
}

void Handle(const xcb_generic_event_t* event)
{
    switch (event->response_type & 0x7f) {
    case XCB_MAP_REQUEST: {
        const auto* request = reinterpret_cast<const xcb_map_request_event_t*>(event);
        if (managed.count(request->window))
            xcb_map_window(connection, request->window);
        else
            Manage(request->window);
        break;
    }
    case XCB_CONFIGURE_REQUEST: Configure(reinterpret_cast<const xcb_configure_request_event_t*>(event)); break;
    case XCB_UNMAP_NOTIFY: {
        const auto* notice = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
        // A client that hides its window gives it up; the frame goes with it.
        if (notice->event != screen->root)
            Forget(notice->window, false);
        break;
    }
    case XCB_DESTROY_NOTIFY: Forget(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window, true); break;
    default: break;
    }
}

// Claims the screen and says so as window managers do, naming what it states: the frame's extents.
bool TakeOver()
{
    const std::uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    if (xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, screen->root, XCB_CW_EVENT_MASK, mask))) {
        std::free(error);
        return false;
    }
    const xcb_window_t check = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, check, screen->root, -1, -1, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::uint32_t id[] = {check};
    Set32(screen->root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, id, 1);
    Set32(check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, id, 1);
    const char name[] = "LateFramer";
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, check, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 8, sizeof name - 1, name);
    frameExtents = Atom("_NET_FRAME_EXTENTS");
    const std::uint32_t supported[]
        = {Atom("_NET_SUPPORTED"), Atom("_NET_SUPPORTING_WM_CHECK"), Atom("_NET_WM_NAME"), frameExtents};
    Set32(screen->root, "_NET_SUPPORTED", XCB_ATOM_ATOM, supported, 4);
    xcb_flush(connection);
    return true;
}

} // namespace

int main()
{
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "late_framer: cannot connect to the X server\n");
        return 1;
    }
    screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!TakeOver()) {
        std::fprintf(stderr, "late_framer: another window manager runs\n");
        return 1;
    }
    while (!xcb_connection_has_error(connection)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            Handle(event);
            std::free(event);
        }
        // The next frame due to be built decides how long to wait for events.
        Clock::time_point next = Clock::time_point::max();
        const Clock::time_point now = Clock::now();
        for (auto& [client, m] : managed) {
            if (!m.built && m.buildAt <= now)
                Build(client, m);
            if (!m.built)
                next = std::min(next, m.buildAt);
        }
        xcb_flush(connection);
        // A reply waited for while handling an event may have brought further events in with it.
        if (xcb_generic_event_t* queued = xcb_poll_for_queued_event(connection)) {
            Handle(queued);
            std::free(queued);
            continue;
        }
        int wait = -1; // for ever
        if (next != Clock::time_point::max())
            wait = std::max(
                0, int(std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count()) + 1);
        pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&fd, 1, wait);
    }
    return 0;
}
