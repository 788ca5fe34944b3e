// SPDX-License-Identifier: MIT
// The state of a game besides the main window's controls: directions, steps, Scout
// velocity and score limit, shared by the rules and the Options dialog.
#pragma once

#include <cstdint>
#include <tuple>

// Direction codes: 0 up, 1 down, 2 left, 3 right.
extern std::int32_t P1Dir;
extern std::int32_t P2Dir;
// The Scout's step per Scout tick on each axis; positive is right and down.
extern std::int32_t ScoutDX;
extern std::int32_t ScoutDY;
// Each player's step per movement tick.
extern std::int32_t P1Speed;
extern std::int32_t P2Speed;
// Exactly one is true: the score that ends a match.
extern bool Limit100;
extern bool Limit500;
extern bool Limit1000;

// Every variable above, for what must treat them all alike, such as a test starting
// afresh. A variable added above belongs here too.
inline auto GameVariables()
{
    return std::tie(P1Dir, P2Dir, ScoutDX, ScoutDY, P1Speed, P2Speed, Limit100, Limit500, Limit1000);
}
