// SPDX-License-Identifier: MIT
// The keys the players press in the robustness run, chosen at random.
#pragma once

#include "program/random/Dice.h"

namespace robustness {

// Any key of the keyboard as a layout types it, the players' own keys, keys that chase the
// Scout so that matches end, and the keys that walk the menus.
class Keys {
public:
    explicit Keys(Dice& dice)
        : dice_(dice)
    {
    }

    // A letter as the keyboard types it with Shift, Caps Lock, Ctrl or Alt in play.
    Keystroke Letter(char lower);

    Keystroke AnyKey();

    // Players who chase the Scout, so that matches end and the end-of-match box opens.
    Keystroke ChaseKey();

    // A key in an open menu, Exit seldom.
    Keystroke MenuKey();

private:
    Dice& dice_;
};

} // namespace robustness
