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

} // namespace vcl
