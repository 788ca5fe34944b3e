// SPDX-License-Identifier: MIT
// What the players do next on the main window, one step at a time.
#pragma once

#include "program/random/Checkpoint.h"
#include "program/random/Clock.h"
#include "program/random/Keys.h"

namespace robustness {

// While the game runs, mostly the timers tick between the players' keys; paused, the
// players press p or any key. Now and then they click the window, leave for another program
// and come back, walk the menus by keys or by mouse, and open the About box, most of all
// when a match is about to end behind it.
class Player {
public:
    Player(Dice& dice, Record& record, Desktop& desktop, Keys& keys, Clock& clock, Checkpoint& checkpoint, Tally& tally)
        : dice_(dice)
        , record_(record)
        , desktop_(desktop)
        , keys_(keys)
        , clock_(clock)
        , checkpoint_(checkpoint)
        , tally_(tally)
    {
    }

    void Step();

private:
    // A ball one point short of the limit close to the Scout: the moment to open the
    // About box if the match is to end behind it.
    bool AboutToWin() const;

    void KeyboardMenu();

    // A visible item of an open menu, Exit seldom.
    QAction* AnyItem(QMenu* menu);

    void MouseMenu();

    // Help, About, by keys or by mouse.
    void OpenAbout();

    Dice& dice_;
    Record& record_;
    Desktop& desktop_;
    Keys& keys_;
    Clock& clock_;
    Checkpoint& checkpoint_;
    Tally& tally_;
};

} // namespace robustness
