// SPDX-License-Identifier: MIT
// Reading the program's windows on the screen for the storm's checks.
#include "desktops/random/Screen.h"

#include "support/desktop/Game.h"

#include <gtest/gtest.h>

namespace storm {

using namespace std::chrono_literals;

// Compares screenshots of a window to tell movement from stillness, and brings a window wholly
// onto the screen. changes() and still() look only inside the given area, which field() supplies
// for the main window: 800 by 600 gives 800 by 570, starting at y 30. onScreen() can return
// nothing, so its result must be tested before use.
QRect Screen::field(const e2e::Window& main) { return QRect(QPoint(0, 0), main.geometry.size()).adjusted(0, 30, 0, 0); }

bool Screen::changes(unsigned long window, QRect area, std::chrono::milliseconds deadline)
{
    QImage before = scene_.desktop.screenshot(window);
    return e2e::waitUntil(
        [&] {
            // Each screenshot is compared with the one before it, and the first difference inside
            // the area ends the wait.
            const QImage now = scene_.desktop.screenshot(window);
            const bool moved = !e2e::sameInside(before, now, area);
            before = now;
            return moved;
        },
        deadline);
}

bool Screen::still(unsigned long window, QRect area, std::chrono::milliseconds span)
{
    // Every later screenshot is held against this first one, not against its neighbour.
    const QImage first = scene_.desktop.screenshot(window);
    return e2e::holdsThroughout([&] { return e2e::sameInside(first, scene_.desktop.screenshot(window), area); }, span);
}

std::optional<e2e::Window> Screen::onScreen(unsigned long id)
{
    const QRect screen(QPoint(0, 0), scene_.desktop.screenSize());
    std::optional<e2e::Window> window;
    const auto whollyOn = [&] {
        // Kept outside the lambda, so the geometry of the last look is at hand after the wait. A
        // window that is gone ends the wait at once and is returned as nothing.
        window = scene_.desktop.window(id);
        return !window || (scene_.desktop.viewable(id) && screen.contains(window->geometry));
    };
    if (e2e::waitUntil(whollyOn, 5s))
        return window;
    const QRect& at = window->geometry;
    scene_.log.note(QStringLiteral("move %1 back onto the screen from %2,%3").arg(id).arg(at.x()).arg(at.y()));
    // Centres the window: one 800 wide on a screen 1920 wide goes to x 560. One larger than the
    // screen gets a negative corner and cannot pass the check.
    scene_.tools.run({QStringLiteral("windowmove"), QString::number(id),
        QString::number((screen.width() - at.width()) / 2), QString::number((screen.height() - at.height()) / 2)});
    ++scene_.tally.windowCommands;
    if (e2e::waitUntil(whollyOn, 5s))
        return window;
    // The failure is recorded here, as the caller gets the same empty result as for a window that
    // is gone.
    ADD_FAILURE() << "the window " << id << " stays off the screen, at " << window->geometry.x() << ","
                  << window->geometry.y() << ", though moved back onto it" << scene_.log.recent();
    return std::nullopt;
}

} // namespace storm
