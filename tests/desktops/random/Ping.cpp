// SPDX-License-Identifier: MIT
// Asking a window of the program whether its event loop answers, over X.
#include "desktops/random/Ping.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include <poll.h>

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace storm {

// Talks to the X server over its own connection to learn who holds the keyboard, what windows a
// process has and whether a window's event loop still answers. The constructor prepares what ask()
// depends on: the error handler that turns X errors into a flag, the root window's event selection
// through which echoes arrive, and the two atoms that identify a ping. Windows can vanish at any
// moment, so the queries treat a failed request as an empty or skipped result. The error flag is
// static and shared by all instances.
Ping::Ping(const QString& display)
{
    display_ = XOpenDisplay(display.toLocal8Bit().constData());
    if (!display_)
        throw std::runtime_error("cannot open the test desktop's display");
    // A window may vanish between its listing and the ping: an X error then, not a reason to end the test.
    XSetErrorHandler([](Display*, XErrorEvent*) {
        // Xlib's default handler would end the process. The handler is process-wide and takes no
        // user pointer, hence the static flag.
        lastError_ = true;
        return 0;
    });
    root_ = DefaultRootWindow(display_);
    // The echo is sent to the root for StructureNotify and SubstructureRedirect listeners; the window manager
    // holds the redirect, we listen for the other.
    XSelectInput(display_, root_, StructureNotifyMask);
    protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
    ping_ = XInternAtom(display_, "_NET_WM_PING", False);
}

Ping::~Ping() { XCloseDisplay(display_); }

unsigned long Ping::inputFocus()
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus;
}

bool Ping::keyboardGrabbed()
{
    // Only one client can hold the keyboard: a grab of its own fails while another holds it. A grab that succeeds
    // is let go at once.
    const int result = XGrabKeyboard(display_, root_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (result == GrabSuccess)
        XUngrabKeyboard(display_, CurrentTime);
    // Pushes the ungrab out to the server now; left in Xlib's buffer, it would keep the keyboard
    // from everyone else.
    XSync(display_, False);
    return result == AlreadyGrabbed || result == GrabFrozen;
}

std::vector<unsigned long> Ping::property32(unsigned long window, const char* name)
{
    std::vector<unsigned long> values;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    lastError_ = false;
    // Reads at most 64 items of whatever type the property has. A missing property comes back with
    // format 0 and so yields an empty list.
    if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 64, False, AnyPropertyType, &type,
            &format, &count, &after, &data)
            == Success
        && data && format == 32) {
        // Xlib hands out 32-bit items as C longs, 8 bytes each on 64-bit Linux, so reading them as
        // 32-bit integers would give wrong values.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

unsigned long Ping::activeWindow()
{
    const std::vector<unsigned long> active = property32(root_, "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active.front();
}

// Looks two levels deep, at the root's children and at their children, which finds both unframed
// windows and clients inside a frame. A frame is left out unless it carries the same process id
// itself.
std::string Ping::windowsOf(long pid)
{
    std::ostringstream text;
    const auto visit = [&](Window w) {
        const std::vector<unsigned long> owner = property32(w, "_NET_WM_PID");
        if (owner.empty() || long(owner.front()) != pid)
            return;
        XWindowAttributes attributes{};
        // The window may have gone since its owner was read; it is then left out.
        if (!XGetWindowAttributes(display_, w, &attributes))
            return;
        char* name = nullptr;
        XFetchName(display_, w, &name);
        const std::vector<unsigned long> state = property32(w, "WM_STATE");
        text << "\n    0x" << std::hex << w << std::dec << " \"" << (name ? name : "") << "\" "
             << (attributes.map_state == IsViewable            ? "mapped"
                        : attributes.map_state == IsUnviewable ? "unviewable"
                                                               : "unmapped")
             << ", "
             << (state.empty()               ? "withdrawn"
                        : state.front() == 1 ? "normal"
                        : state.front() == 3 ? "iconic"
                                             : "other");
        if (name)
            XFree(name);
    };
    Window rootBack = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, root_, &rootBack, &parent, &children, &count))
        return {};
    for (unsigned int i = 0; i < count; ++i) {
        visit(children[i]);
        // Under a window manager the client sits inside its frame.
        Window* inner = nullptr;
        unsigned int innerCount = 0;
        // Fails for a child that has vanished since the listing; the walk goes on with the next
        // one.
        if (XQueryTree(display_, children[i], &rootBack, &parent, &inner, &innerCount)) {
            for (unsigned int j = 0; j < innerCount; ++j)
                visit(inner[j]);
            if (inner)
                XFree(inner);
        }
    }
    if (children)
        XFree(children);
    return text.str();
}

Ping::Result Ping::ask(unsigned long window, std::chrono::milliseconds deadline, std::chrono::milliseconds& took)
{
    // A fresh number for each ping, so that a late echo of an earlier, timed-out ping is not taken
    // for the answer to this one.
    const long stamp = ++serial_;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping_);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    lastError_ = false;
    const auto start = Clock::now();
    XSendEvent(display_, window, False, NoEventMask, &event);
    // Waits for the server to process the message, so an error for a window that no longer exists
    // has reached the handler before the flag is read. On Gone, `took` keeps its old value.
    XSync(display_, False);
    if (lastError_)
        return Result::Gone;
    for (;;) {
        // The queue also holds structure events of the root window; whatever is not the echo is
        // taken off and dropped.
        while (XPending(display_) > 0) {
            XEvent in;
            XNextEvent(display_, &in);
            // The echo comes back with its window field set to the root, so the pinged window is
            // recognised by the third data item instead.
            if (in.type == ClientMessage && in.xclient.message_type == protocols_
                && static_cast<Atom>(in.xclient.data.l[0]) == ping_ && in.xclient.data.l[1] == stamp
                && static_cast<unsigned long>(in.xclient.data.l[2]) == window) {
                took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
                return Result::Answered;
            }
        }
        // Checked only after the queue is drained, so an echo that has already arrived counts even
        // when the deadline has just passed.
        const auto left = deadline - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (left <= 0ms) {
            took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            return Result::Silent;
        }
        // Sleeps until the connection has data, for at most 100 ms or the time left: with 5000 ms
        // allowed and 4950 gone, it waits 50. Waking early is harmless, as the loop checks the
        // queue and the clock again.
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
    }
}
} // namespace storm
