// SPDX-License-Identifier: MIT
// The storm's one source of chance: every choice of its inputs and checks is drawn here in turn, so that a seed
// replays them.
#pragma once

#include <QtGlobal>

#include <random>
#include <vector>

namespace storm {

class Dice {
public:
    explicit Dice(quint64 seed)
        : random_(seed)
    {
    }
    Dice(const Dice&) = delete;
    Dice& operator=(const Dice&) = delete;

    // From 0 to n - 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <class T>
    const T& pick(const std::vector<T>& from)
    {
        return from[static_cast<size_t>(pick(static_cast<int>(from.size())))];
    }

private:
    std::mt19937_64 random_;
};

} // namespace storm
