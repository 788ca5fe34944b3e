// SPDX-License-Identifier: MIT
// The judge of who holds the keyboard, now and then in the storm: an open menu of the program keeps every key it is
// given, so a paused game stays paused through a p typed into it; and the Options dialog opens only on a paused
// game, which stays paused while it is open.
#pragma once

#include "desktops/random/Keyboard.h"
#include "desktops/random/Playable.h"
#include "desktops/random/Scene.h"
#include "desktops/random/Screen.h"

namespace storm {

class Holder {
public:
    Holder(Scene& scene, Screen& screen, Playable& playable, Keyboard& keyboard)
        : scene_(scene)
        , screen_(screen)
        , playable_(playable)
        , keyboard_(keyboard)
    {
    }
    // Judges an open menu of the program or the Options dialog; with nothing open, now and then opens the Game menu
    // itself to judge.
    void check();

private:
    // Actions between two Game menus that the storm opens itself to judge, when it finds none open.
    static constexpr long kMenuOpenedEvery = 15;

    Scene& scene_;
    Screen& screen_;
    Playable& playable_;
    Keyboard& keyboard_;
    long lastMenuOpened_ = 0;
};

} // namespace storm
