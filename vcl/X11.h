// SPDX-License-Identifier: MIT
// What the form library asks of an X11 window manager directly, where Qt has no word
// for it: the title-bar buttons a window offers, the frame it has put round a window,
// and windows destroyed from outside.
// Elsewhere (Wayland, offscreen, other systems) every call does nothing.
#pragma once

#include <QMargins>

#include <functional>
#include <optional>

class QWidget;

namespace vcl::x11 {

// Motif window-manager hints: what the window manager may do with a window, and what
// it draws around it. Resizing and maximising are never offered, so they have no names here.
inline constexpr unsigned kFuncMove = 4;
inline constexpr unsigned kFuncMinimize = 8;
inline constexpr unsigned kFuncClose = 32;
inline constexpr unsigned kDecorBorder = 2;
inline constexpr unsigned kDecorTitle = 8;
inline constexpr unsigned kDecorMenu = 16;
inline constexpr unsigned kDecorMinimize = 32;

// Whether the program talks to an X server.
bool Active();

// Asks for exactly these functions and decorations, replacing what Qt derived from the
// window flags. The window must have its native window already.
void SetMotifHints(QWidget* window, unsigned functions, unsigned decorations);

// The widths of the frame around the window as the window manager last stated them
// (_NET_FRAME_EXTENTS), read afresh from the server; nothing until it has stated them.
std::optional<QMargins> FrameExtents(QWidget* window);

// Whether a window manager manages the screen the window is on, and so will frame it:
// only a window manager asks to redirect the root window's children to itself.
bool ManagerRuns(QWidget* window);

// Calls `lost` once if the window's native window is destroyed by someone else (another
// client, a tool). Watching again replaces the earlier watch; Unwatch ends it.
void WatchDestroy(QWidget* window, std::function<void()> lost);
void Unwatch(QWidget* window);

// Tells Qt which of the program's windows holds the X keyboard focus, where Qt has lost
// track of it. A window given the focus while a modal window blocks it hands the focus on
// to the modal window; a window manager may refuse that (KWin does after a click on the
// blocked window), Qt then counts no window as focused, and once the modal window is gone
// nothing from the window manager says otherwise, since to it the focus never moved.
// Keys reaching a window that Qt does not count as focused go nowhere. Called when a modal
// window has ended, it repeats the focus notice that the blocked window swallowed.
void ResyncFocus();

} // namespace vcl::x11
