// SPDX-License-Identifier: MIT
// What others ask of a window on the test desktop: a task bar minimises or activates it, the window manager's menu
// closes it or rolls it up, another client gives it the keyboard or destroys it.
#pragma once

#include "support/desktop/XServer.h"

namespace e2e {

class WindowRequests {
public:
    explicit WindowRequests(const XServer& server)
        : server_(server)
    {
    }

    // Asks the window manager to minimise a window, as a task bar does (WM_CHANGE_STATE); the manager may refuse.
    void minimize(unsigned long window);
    // Asks the window manager to activate a window (_NET_ACTIVE_WINDOW), restoring it if minimised.
    void activate(unsigned long window);
    // Gives a window the keyboard directly (XSetInputFocus), as a click would under a manager.
    void focus(unsigned long window);
    // Asks the window manager to close a window (wmctrl -c), as its window menu does.
    void closeByManager(unsigned long window);
    // Asks the window manager to roll a window up into its title bar, or down again (_NET_WM_STATE_SHADED), as
    // Xfwm's title-bar button does; the window's own pixels go off the screen meanwhile.
    void rollUp(unsigned long window, bool up);
    // Destroys a window from outside the program, as another client or a tool can.
    void destroyWindow(unsigned long window);

private:
    const XServer& server_;
};

} // namespace e2e
