// SPDX-License-Identifier: MIT
// The game's module-level variables, zero until the main window's creation sets them.
#include "game/GameState.h"

std::int32_t P1Dir;
std::int32_t P2Dir;
std::int32_t ScoutDX;
std::int32_t ScoutDY;
std::int32_t P1Speed;
std::int32_t P2Speed;
bool Limit100;
bool Limit500;
bool Limit1000;
