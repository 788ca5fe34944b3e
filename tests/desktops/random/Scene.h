// SPDX-License-Identifier: MIT
// What every part of the storm works with: the desktop and the program's windows on it, the tools that act on
// them, the dice that choose, the log, the figures, and what may end the program. The storm owns them all.
#pragma once

#include "desktops/random/Dice.h"
#include "desktops/random/Ends.h"
#include "desktops/random/Log.h"
#include "desktops/random/Tally.h"
#include "desktops/random/Tools.h"
#include "desktops/random/Windows.h"
#include "support/desktop/Desktop.h"

namespace storm {

struct Scene {
    e2e::Desktop& desktop;
    Windows& windows;
    Tools& tools;
    Dice& dice;
    Log& log;
    Tally& tally;
    Ends& ends;
};

} // namespace storm
