// SPDX-License-Identifier: MIT
// The robustness run's one source of chance.
#pragma once

#include "program/random/Kit.h"

namespace robustness {

// Every choice of every part of the run is drawn from here, one after another in the order the run makes them,
// so that a seed replays the whole run at any machine speed.
class Dice {
public:
    explicit Dice(std::uint64_t seed)
        : rng_(seed)
    {
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

private:
    std::mt19937_64 rng_;
};

} // namespace robustness
