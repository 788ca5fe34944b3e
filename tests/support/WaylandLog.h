// SPDX-License-Identifier: MIT
// What a native Wayland client's WAYLAND_DEBUG log tells of its windows: which toplevel has a title, and which
// surface holds the keyboard. The ids are the protocol's own (xdg_toplevel@12), which it hands out again once an
// object is gone: each question reads the last use of an id before the point it asks about.
#pragma once

#include <QString>

namespace e2e {

// The id of the last xdg_toplevel whose title was set to `title` ("xdg_toplevel@12"), empty if there is none.
QString toplevelTitled(const QString& log, const QString& title);
// Whether the program's last toplevel titled `title` holds the keyboard.
bool holdsKeyboard(const QString& log, const QString& title);
// Whether the popup that the program opened last (a menu) shows: weston has placed it and not dismissed it. Weston
// leaves the keyboard on the main window meanwhile; the program hands its keys to the menu.
bool menuShows(const QString& log);

} // namespace e2e
