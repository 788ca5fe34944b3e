// SPDX-License-Identifier: MIT
// The storm's random input: one action at a time, drawn by the dice from what hands do on the keyboard and the
// mouse, at the pace of hands.
#pragma once

#include "desktops/random/Keyboard.h"
#include "desktops/random/Mouse.h"
#include "desktops/random/Scene.h"

#include <functional>
#include <utility>
#include <vector>

namespace storm {

class Inputs {
public:
    explicit Inputs(Scene& scene);
    Inputs(const Inputs&) = delete;
    Inputs& operator=(const Inputs&) = delete;

    // One action, and a moment after it at the pace of hands.
    void act();
    Keyboard& keyboard() { return keyboard_; }

private:
    Scene& scene_;
    Keyboard keyboard_;
    Mouse mouse_;
    // What hands do, and how often, in percent.
    const std::vector<std::pair<int, std::function<void()>>> actions_;
};

} // namespace storm
