// SPDX-License-Identifier: MIT
// The pseudo-random generator behind the Scout's redraws: one 32-bit seed, a linear
// congruential step, and the draw taken from the high half of seed times n.
#pragma once

#include <cstdint>

class TRandom {
public:
    // A whole number from 0 to n - 1.
    std::int32_t Draw(std::int32_t n)
    {
        Seed = Seed * 134775813u + 1u;
        return std::int32_t((std::uint64_t(Seed) * std::uint32_t(n)) >> 32);
    }
    std::uint32_t Seed = 0;
};

// The program's one generator; it starts from seed 0 and is never seeded again, so
// every run draws the same sequence.
extern TRandom Random;
