// SPDX-License-Identifier: MIT
// What the steering tests share: the program as at start, its field and balls at hand.
#pragma once

#include "support/unit/Fixture.h"

#include "game/GameState.h"

namespace steering {

using Steering = ProgramTest;

} // namespace steering
