// SPDX-License-Identifier: MIT
// Finding the desktop to show the windows on, before Qt starts.
#pragma once

#include <string>

namespace vcl {

// Chooses Qt's platform when the player has not: an X display that answers is used
// first (Wayland desktops run one for such programs, whose title bars the desktop then
// draws from the program's hints), a Wayland display otherwise. Returns false, with one
// line saying why in `problem`, when no display can be reached.
bool PrepareDisplay(std::string& problem);

// Has Qt send the windows' pictures to an X server as plain requests rather than through
// shared memory, except on a Wayland desktop's XWayland (WAYLAND_DISPLAY is set), unless
// the player chose: QT_XCB_NO_MITSHM=0 asks for shared memory, any other value for plain
// requests, as Qt reads it. A shared-memory picture costs a round trip to the server on
// every repaint, and the field repaints a hundred times a second: on Xvfb the program and
// the server together spend 1.2 to 1.8 times as much with shared memory; on XWayland
// neither way costs them less, so Qt's own choice stands (bench/transport.sh). Call
// before Qt starts.
void PreferPlainImages();

} // namespace vcl
