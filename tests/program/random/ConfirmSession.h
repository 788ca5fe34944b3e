// SPDX-License-Identifier: MIT
// The players at the end-of-match box.
#pragma once

#include "program/random/ModalSession.h"

namespace robustness {

// The box names the winner at the limit, and opens only in play; the players answer it
// with the mouse or the keys, close it from its title bar, or press keys that answer nothing.
class ConfirmSession : public ModalSession {
public:
    using ModalSession::ModalSession;

    // The box has opened: a match has ended.
    void Opened(QMessageBox* box);

    void Event(QMessageBox* box);
};

} // namespace robustness
