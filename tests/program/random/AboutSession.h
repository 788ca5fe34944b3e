// SPDX-License-Identifier: MIT
// The players in the About box, the game going on behind it.
#pragma once

#include "program/random/ModalSession.h"

namespace robustness {

// Help, About: the game goes on behind the box, and keys go to the box, not the game; the
// main window's menus are out of reach while it is open.
class AboutSession : public ModalSession {
public:
    using ModalSession::ModalSession;

    void Event();
};

} // namespace robustness
