// SPDX-License-Identifier: MIT
// What the benchmarks that drive the real program need of its X server and of /proc.
#pragma once

#include <X11/Xlib.h>

#include <sys/types.h>

namespace bench {

// The process that owns a window (_NET_WM_PID), -1 when it does not say.
long PidOf(Display* display, Window window);
// `window` when `pid` owns it, else the first window of `pid` inside it, where a window
// manager has put it in a frame of its own; None when there is none.
Window WindowOf(Display* display, Window window, long pid);
// Presses and releases a key in a window, with the modifier `state` held.
void PressKey(Display* display, Window window, KeySym key, unsigned int state = 0);
// A field of /proc/PID/status in KiB ("VmRSS", "VmHWM"), -1 when it is not there.
long StatusKib(pid_t pid, const char* field);

} // namespace bench
