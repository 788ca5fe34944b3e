// SPDX-License-Identifier: MIT
// The keyboard tried on the main window at rest, in the robustness run.
#pragma once

#include "program/random/Desktop.h"

namespace robustness {

// With no menu and no modal window open, the keyboard reaches the main window's key
// handlers: a letter steers Player 2 and an arrow Player 1, and neither opens a menu.
// Tried as soon as the menus have been used, and every so many events at the least.
class Checkpoint {
public:
    Checkpoint(Dice& dice, Record& record, Desktop& desktop, Tally& tally)
        : dice_(dice)
        , record_(record)
        , desktop_(desktop)
        , tally_(tally)
    {
    }

    static bool AtRest() { return !QApplication::activePopupWidget() && !QApplication::activeModalWidget(); }

    // Set by every use of the menus: the keyboard is tried as soon as they are closed.
    void SetDue() { due_ = true; }

    bool Due() const;

    void Try();

private:
    Dice& dice_;
    Record& record_;
    Desktop& desktop_;
    Tally& tally_;
    long last_ = 0;
    bool due_ = false;
};

} // namespace robustness
