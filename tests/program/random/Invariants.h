// SPDX-License-Identifier: MIT
// What must hold of the game after every event of the robustness run.
#pragma once

#include "program/random/Kit.h"

namespace robustness {

// The limit, its label and its check marks agree; the timers run together; the directions,
// steps and scores stay in range; the Scout stays off the left and top walls and comes back
// into a field that shrank under it; the main window is shown once the splash has gone; the
// game is paused while the Options dialog or the Game menu is open; and no menu of the main
// window is open above a modal window.
class Invariants {
public:
    // Every breach now, or nothing.
    std::string Broken() const;

    // After each Scout tick: how long the Scout has been outside the field.
    void ScoutTicked() { scoutTicksOutside_ = ScoutInside() ? 0 : scoutTicksOutside_ + 1; }

    // A fresh program, its Scout inside the field.
    void Restart() { scoutTicksOutside_ = 0; }

private:
    static bool ScoutInside();

    int scoutTicksOutside_ = 0;
};

} // namespace robustness
