// SPDX-License-Identifier: MIT
// What the main window's tests share: the fixture, a control's bounds, and what the field
// shows at a place.
#pragma once

#include "support/unit/Fixture.h"

#include <QImage>
#include <QRect>

namespace main_window {

using MainWindow = ProgramTest;

inline QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

// A control's place and size in its parent's inner area.
inline QRect BoundsOf(const vcl::TControl* control)
{
    return QRect(control->Left(), control->Top(), control->Width(), control->Height());
}

// What the field shows at a place of its inner area.
inline QRgb FieldPixel(QPoint place) { return frmMain->SB->ClientWidget()->grab().toImage().pixel(place); }

} // namespace main_window
