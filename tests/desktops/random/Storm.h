// SPDX-License-Identifier: MIT
// The storm, which ties its parts together: random input until its time is up, each action followed by a look at
// the program, and now and then a check that a player can still play; then the way out of whatever is open.
//
// The test case is in Main.cpp. Its parts: the inputs (Inputs.h, which draws on Keyboard.h and Mouse.h), the
// program under them (Program.h) and its windows (Windows.h), the checks that p still reaches the game
// (Playable.h) and that an open menu or dialog keeps the keys from it (Holder.h), both reading the screen through
// Screen.h; what they all work with (Scene.h): the dice, the tools, the log, the figures and what may end the
// program. Ping.h asks a window whether it answers.
#pragma once

#include "desktops/random/Dice.h"
#include "desktops/random/Ends.h"
#include "desktops/random/Holder.h"
#include "desktops/random/Inputs.h"
#include "desktops/random/Log.h"
#include "desktops/random/Ping.h"
#include "desktops/random/Playable.h"
#include "desktops/random/Program.h"
#include "desktops/random/Scene.h"
#include "desktops/random/Screen.h"
#include "desktops/random/Tally.h"
#include "desktops/random/Tools.h"
#include "desktops/random/Windows.h"
#include "support/desktop/Desktop.h"

#include <chrono>
#include <cstdlib>

namespace storm {

inline int numberFromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    return std::atoi(value);
}

class Storm {
public:
    Storm(e2e::Desktop& desktop, quint64 seed);
    // Random input until `length` has passed; failures are recorded as they come, the storm goes on.
    void run(std::chrono::seconds length);
    // After the storm a player must get back to the game: Escape and Return close whatever is open, then p starts
    // and stops it on the main window.
    void leaveEverything();
    // Whether the inputs reached the program: a storm whose inputs mostly failed tested nothing.
    void judgeInputs() const;
    // The storm's figures, in one line that the test command's summary shows.
    void report() const;

private:
    e2e::Desktop& desktop_;
    Log log_;
    Dice dice_;
    Tools tools_;
    Tally tally_;
    Ends ends_;
    Windows windows_;
    Scene scene_;
    Ping ping_;
    Program program_;
    Inputs inputs_;
    Screen screen_;
    Playable playable_;
    Holder holder_;
    long lastHealth_ = 0, lastHolderCheck_ = 0;
};

} // namespace storm
