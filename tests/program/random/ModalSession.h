// SPDX-License-Identifier: MIT
// What the players have at hand in any modal window of the robustness run, and what every such window must do.
#pragma once

#include "program/random/Clock.h"
#include "program/random/Keys.h"
#include "program/random/ModalWindows.h"

namespace robustness {

// The base of each window's session: the run's parts the players use there, and the two
// checks every modal window must pass: keys stay out of the game, and the title-bar close
// answers Cancel.
class ModalSession {
public:
    ModalSession(Dice& dice, Record& record, Desktop& desktop, Keys& keys, Clock& clock, Tally& tally)
        : dice_(dice)
        , record_(record)
        , desktop_(desktop)
        , keys_(keys)
        , clock_(clock)
        , tally_(tally)
    {
    }

protected:
    // Keys in a modal window stay there: the game neither steers nor starts nor stops.
    void KeyIn(QWidget* window, const Keystroke& k, const char* what);

    // The About box and the Options dialog close from the title bar with the result Cancel.
    void CloseWithCancel(Kind kind, const char* what);

    Dice& dice_;
    Record& record_;
    Desktop& desktop_;
    Keys& keys_;
    Clock& clock_;
    Tally& tally_;
};

} // namespace robustness
