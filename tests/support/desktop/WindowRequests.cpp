// SPDX-License-Identifier: MIT
// Requests to the test desktop's windows from outside the program, sent by xdotool and wmctrl.
#include "support/desktop/WindowRequests.h"

namespace e2e {

// Each request runs a command-line tool through the server object and hands it the window's id:
// xdotool gets it in decimal, wmctrl in hexadecimal. Nothing here waits for the window to change,
// so a caller must watch for the effect itself.
void WindowRequests::minimize(unsigned long window)
{
    server_.tool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(window)});
}

void WindowRequests::activate(unsigned long window)
{
    server_.tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(window)});
}

void WindowRequests::focus(unsigned long window)
{
    server_.tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QString::number(window)});
}

void WindowRequests::closeByManager(unsigned long window)
{
    // With -i wmctrl takes the argument as a window id instead of a title to search for: 6291461
    // is passed as 0x600005.
    server_.tool(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-c"), QStringLiteral("0x%1").arg(window, 0, 16)});
}

void WindowRequests::rollUp(unsigned long window, bool up)
{
    // Adding or removing the state, rather than toggling it, makes a repeated call harmless.
    server_.tool(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-r"), QStringLiteral("0x%1").arg(window, 0, 16), QStringLiteral("-b"),
            up ? QStringLiteral("add,shaded") : QStringLiteral("remove,shaded")});
}

void WindowRequests::destroyWindow(unsigned long window)
{
    server_.tool(QStringLiteral("xdotool"), {QStringLiteral("windowclose"), QString::number(window)});
}

} // namespace e2e
