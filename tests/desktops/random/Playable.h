// SPDX-License-Identifier: MIT
// Whether a player can still play: p on the main window starts the game and p stops it again, whichever it was
// doing, now and then during the storm and once after it.
#pragma once

#include "desktops/random/Ping.h"
#include "desktops/random/Program.h"
#include "desktops/random/Scene.h"
#include "desktops/random/Screen.h"

#include <string>

namespace storm {

class Playable {
public:
    Playable(Scene& scene, Screen& screen, Ping& ping, Program& program)
        : scene_(scene)
        , screen_(screen)
        , ping_(ping)
        , program_(program)
    {
    }
    // `id` gets the keyboard, once X gives it (for at most 5 s).
    void activate(unsigned long id);
    // A menu that holds the keyboard while only the program's main window is open is the window manager's
    // (Openbox opens one on a click on the desktop): no key reaches the program until it closes. A player closes it
    // first, with Escape, which goes to the menu.
    void closeManagersMenu();
    // During the storm, with the main window alone on the screen: p starts the game or stops it, whichever it was
    // doing. Keys that reach nothing fail the run, saying where X and the window manager see the focus and which
    // windows the program has; the program starts again.
    void checkKeys();
    // After the storm: p on the main window starts the game and p stops it again; keys that reach nothing fail the
    // run, saying where the focus is, as in checkKeys.
    void checkPlayable(const e2e::Window& main);

private:
    // The pointer out of the way, so that no highlight changes under it.
    void movePointerAway();
    // What a failure says when p does not `verb` ("start" or "stop") the game on the main window: where X and the
    // window manager see the focus, and which windows the program has.
    std::string keysLost(const char* verb, unsigned long main);

    Scene& scene_;
    Screen& screen_;
    Ping& ping_;
    Program& program_;
};

} // namespace storm
