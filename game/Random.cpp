// SPDX-License-Identifier: MIT
// The program's one pseudo-random generator.
#include "game/Random.h"

TRandom Random;
