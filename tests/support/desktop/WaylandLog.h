// SPDX-License-Identifier: MIT
// What a native Wayland client's WAYLAND_DEBUG log tells of its windows: which toplevel has a title, which surface
// holds the keyboard, and what became of its last menu. The ids are the protocol's own (xdg_toplevel@12), which it
// hands out again once an object is gone: each question reads the last use of an id before the point it asks about.
#pragma once

#include <QString>

namespace e2e {

// The id of the last xdg_toplevel whose title was set to `title` ("xdg_toplevel@12"), empty if there is none.
QString toplevelTitled(const QString& log, const QString& title);
// Whether the program's last toplevel titled `title` holds the keyboard.
bool holdsKeyboard(const QString& log, const QString& title);
// How many popups (menus) the program has asked for.
int popupsAsked(const QString& log);
// What became of the popup that the program asked for last: weston has placed it (Shown), or has refused its grab
// and dismissed it at once (Dismissed). Weston leaves the keyboard on the main window while a menu is open; the
// program hands its keys to the menu.
enum class Popup { None, Asked, Shown, Dismissed };
Popup lastPopup(const QString& log);

} // namespace e2e
