// SPDX-License-Identifier: MIT
// Asks a window of the program whether its event loop answers, as window managers do before they call a window
// "not responding": a _NET_WM_PING client message, which the program echoes to the root window from its event
// loop.
// Speaks X over a connection of its own, without Xlib in this header: its macros (None,
// Bool, Status) would clash with Qt's headers.
#pragma once

#include <QString>

#include <chrono>
#include <string>
#include <vector>

struct _XDisplay;

namespace storm {

class Ping {
public:
    explicit Ping(const QString& display);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;
    // The window that holds the X keyboard focus; 0 for none, 1 for the pointer's window.
    unsigned long inputFocus();
    // A window property of 32-bit items (windows, cardinals, atoms); empty when it is missing.
    std::vector<unsigned long> property32(unsigned long window, const char* name);
    // The window the window manager calls active (_NET_ACTIVE_WINDOW).
    unsigned long activeWindow();
    // Whether a client holds the keyboard to itself, as an open menu does.
    bool keyboardGrabbed();
    // Every top-level window of the program's (its _NET_WM_PID), framed or not, with whether it is mapped and the
    // state the window manager keeps for it (WM_STATE: normal, iconic, or none for withdrawn).
    std::string windowsOf(long pid);
    enum class Result { Answered, Silent, Gone };
    // Pings `window` and waits up to `deadline` for the echo; `took` says how long it took.
    Result ask(unsigned long window, std::chrono::milliseconds deadline, std::chrono::milliseconds& took);

private:
    static inline bool lastError_ = false;
    _XDisplay* display_ = nullptr;
    unsigned long root_ = 0;
    unsigned long protocols_ = 0;
    unsigned long ping_ = 0;
    long serial_ = 0;
};

} // namespace storm
