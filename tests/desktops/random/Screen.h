// SPDX-License-Identifier: MIT
// What the storm's checks read on the screen: whether what the program drew in a window moves or holds still, and
// the window put wholly on the screen first, where its pixels can be read.
#pragma once

#include "desktops/random/Scene.h"

#include <QRect>

#include <chrono>
#include <optional>

namespace storm {

class Screen {
public:
    explicit Screen(Scene& scene)
        : scene_(scene)
    {
    }
    // Below the menu bar, whose height does not matter here, in the main window's own pixels: the field and the
    // panel beside it.
    static QRect field(const e2e::Window& main);
    // Whether what `window` holds inside `area` (in its own pixels) changes between screenshots within `deadline`:
    // what the program drew, read from the window itself, so that a compositing window manager slow to put it on
    // the screen is not taken for a program that does not move. Window 0 is the whole screen.
    bool changes(unsigned long window, QRect area, std::chrono::milliseconds deadline);
    // Whether nothing inside `area` of `window` changes over `span`, across at least three screenshots.
    bool still(unsigned long window, QRect area, std::chrono::milliseconds span);
    // The window once it stands wholly on the screen: the window manager may still be sliding it back from the task
    // bar (Openbox does), or a player may have moved it off the screen, and then moves it back. Nothing if it is
    // gone; a window that stays off the screen fails the run.
    std::optional<e2e::Window> onScreen(unsigned long id);

private:
    Scene& scene_;
};

} // namespace storm
