// SPDX-License-Identifier: MIT
// Where a window's whole frame goes on the screen (internal).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vcl {

// Centred on the whole screen, or, along a side where the frame is larger than the
// screen's free area (the whole less the desktop's panels), at that area's start, so that
// the title bar and the menu bar stay on it.
QPoint FrameTopLeft(QSize frame, const QRect& whole, const QRect& free);

// Places the window's whole frame, title bar included, as above once it is shown. On X11
// the frame's size is known only once the window manager has framed the window, so the
// window moves again then; on Wayland the compositor places every window.
void PlaceFrame(QWidget* window);

} // namespace vcl
