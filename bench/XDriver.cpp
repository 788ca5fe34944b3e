// SPDX-License-Identifier: MIT
// The benchmarks' X and /proc helpers.
#include "XDriver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

long PidOf(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib hands back format-32 items as C longs, 8 bytes each on 64-bit Linux, so the value is
    // read as an unsigned long. A window without the property leaves count at 0, and pid stays -1.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && data && count == 1 && format == 32)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// Searches depth first, testing a window before its children and stopping at the first match; each
// window visited costs a round trip to the server.
Window WindowOf(Display* display, Window window, long pid)
{
    if (PidOf(display, window) == pid)
        return window;
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && found == None; ++i)
            found = WindowOf(display, children[i], pid);
    }
    if (children)
        XFree(children);
    return found;
}

void PressKey(Display* display, Window window, KeySym key, unsigned int state)
{
    XEvent event{};
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.subwindow = None;
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.state = state;
    event.xkey.keycode = XKeysymToKeycode(display, key);
    // One event serves for both halves, so the release carries the same keycode and modifier state
    // as the press.
    event.xkey.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, &event);
    event.xkey.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, &event);
    // XSendEvent only queues the request; without the flush a caller that sleeps next could leave
    // the key unsent.
    XFlush(display);
}

long StatusKib(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}

} // namespace bench
