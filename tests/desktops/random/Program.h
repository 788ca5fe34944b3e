// SPDX-License-Identifier: MIT
// The program under the storm: started, watched after every action for whether it still runs and answers, its
// ends told apart (a legitimate end or a crash), and started again after each.
#pragma once

#include "desktops/random/Ping.h"
#include "desktops/random/Scene.h"

#include <string>

namespace storm {

class Program {
public:
    Program(Scene& scene, Ping& ping)
        : scene_(scene)
        , ping_(ping)
    {
    }
    void start();
    // After each action: has the program ended, does it answer?
    void check();
    // The program has ended: a legitimate end or a crash, told apart, and it starts again.
    void ended();
    // The program is stopped for `cause`, a failure already told, and starts again.
    void kill(const std::string& cause);

private:
    Scene& scene_;
    Ping& ping_;
};

} // namespace storm
