// SPDX-License-Identifier: MIT
// What the Wayland session test reads (internal to it): the screen as weston shows it, the program's windows on
// XWayland's display, its memory, and a menu opened by keys however weston answers.
#pragma once

#include "support/desktop/Desktop.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>
#include <ostream>
#include <vector>

namespace wayland {

struct Session {
    const char* name;
    bool withXWayland;
};

void PrintTo(const Session& s, std::ostream* out);

// The pixels in which two screenshots differ.
std::vector<QPoint> differences(const QImage& a, const QImage& b);

// How many of `points` show in `shot` what they showed in `was`.
std::size_t unchanged(const std::vector<QPoint>& points, const QImage& shot, const QImage& was);

// A screenshot taken once the screen has stopped changing: alike for a quarter of a second, several of weston's
// frames, so that a window still fading in or out shows as change.
QImage settled(e2e::Desktop& desktop);

// A point inside a 6 x 6 block of the Options dialog's green margin among the pixels in which `shot` differs from
// `before`, if one shows.
std::optional<QPoint> greenMargin(const QImage& before, const QImage& shot);

// The program's window titled `title` on XWayland's display, 0 if there is none.
unsigned long onXWayland(e2e::Desktop& desktop, const QString& title);

// The program's peak resident memory in kB, from the kernel's account.
long peakMemoryKb(qint64 pid);

// Opens the Game menu with Alt+G. On XWayland the screen shows it. Natively the screen changes as soon as the menu
// bar marks "Game", before weston places the menu, so the program's log tells. Weston refuses a menu asked for with a
// key press older than the last key event, and dismisses it at once: on a busy machine the program may answer G only
// after Alt is released. A player then presses Alt+G again; so does the test, on that refusal alone.
bool openGameMenu(e2e::Desktop& desktop, const Session& session, const QImage& before);
// The same natively for the menu that `keys` open ("alt+h").
bool openMenu(e2e::Desktop& desktop, const QString& keys);

} // namespace wayland
