// SPDX-License-Identifier: MIT
// What the soak sees of the program on the X server: its top-level windows as they are
// mapped and unmapped.
#pragma once

#include "XDriver.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <deque>

#include <sys/select.h>
#include <sys/types.h>

namespace bench {

// Seconds on the monotonic clock.
double Now();

// The program's top-level windows as the X server maps and unmaps them: dialogs and
// boxes (`maps`), menus (`popups`, override-redirect) and windows gone (`unmaps`).
class Watch {
public:
    Watch(Display* display, pid_t pid)
        : display_(display)
        , pid_(pid)
    {
    }

    // Reads what the server has sent, waiting at most `seconds` for the first of it.
    void Pump(double seconds)
    {
        if (!XPending(display_)) {
            const int fd = ConnectionNumber(display_);
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(fd, &fds);
            timeval wait{long(seconds), long((seconds - double(long(seconds))) * 1e6)};
            select(fd + 1, &fds, nullptr, nullptr, &wait);
        }
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == MapNotify && PidOf(display_, event.xmap.window) == pid_)
                (event.xmap.override_redirect ? popups : maps).push_back(event.xmap.window);
            else if (event.type == UnmapNotify)
                unmaps.push_back(event.xunmap.window);
        }
    }

    // The next dialog or box to be mapped, or None after `seconds`.
    Window NextMap(double seconds)
    {
        const double deadline = Now() + seconds;
        while (maps.empty() && Now() < deadline)
            Pump(0.002);
        if (maps.empty())
            return None;
        const Window window = maps.front();
        maps.pop_front();
        return window;
    }

    bool AwaitUnmap(Window window, double seconds)
    {
        const double deadline = Now() + seconds;
        for (;;) {
            const auto found = std::find(unmaps.begin(), unmaps.end(), window);
            if (found != unmaps.end()) {
                unmaps.erase(found);
                return true;
            }
            if (Now() >= deadline)
                return false;
            Pump(0.002);
        }
    }

    std::deque<Window> maps;
    std::deque<Window> popups;
    std::deque<Window> unmaps;

private:
    Display* display_;
    pid_t pid_;
};

} // namespace bench
