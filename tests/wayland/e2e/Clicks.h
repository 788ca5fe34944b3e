// SPDX-License-Identifier: MIT
// Clicks on the program's own title bars under a Wayland compositor, and what each click made the program ask of the
// compositor, read from its WAYLAND_DEBUG log; and the pixels the title-bar test reads around them.
#pragma once

#include "support/desktop/Desktop.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace wayland {

// What the program asked of the compositor for a window after a click.
enum class Answer { None, Move, Minimize, Close, Maximize };
const char* nameOf(Answer a);
// The last thing `log` shows the program asking for the toplevel `toplevel`.
Answer answerIn(const QString& log, const QString& toplevel);

// A point of the screen that no window of the program covers.
QPoint farCorner(e2e::Desktop& desktop);

struct Hit {
    Answer answer = Answer::None;
    int x = 0;
};

// Clicks along the middle of the title bar `bar` of the window titled `title`, from `fromX` to the bar's right end,
// `step` pixels apart, until a click does something other than move the window; nothing when every click moved it.
// Each click must do something: a press on the bar either moves the window or presses a button.
Hit sweep(e2e::Desktop& desktop, const QRect& bar, const QString& title, int fromX, int step);

// The client area of a dialog `width` wide on a green face: the first row with a run of exactly that many green
// pixels below a row that is not green there.
std::optional<QPoint> dialogClient(const QImage& shot, int width);

// Whether two pixels show the same thing: Mutter dithers its background anew at every frame, by a step or two.
bool alike(QRgb a, QRgb b);

} // namespace wayland
