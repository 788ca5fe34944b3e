// SPDX-License-Identifier: MIT
// The players in the splash window, which shows at the program's start.
#pragma once

#include "program/random/ModalSession.h"

namespace robustness {

// Keys that must stay in the window, Return, the focus leaving, and its OK button.
class SplashSession : public ModalSession {
public:
    using ModalSession::ModalSession;

    void Event();
};

} // namespace robustness
