// SPDX-License-Identifier: MIT
// The players in the Options dialog, through its real controls.
#pragma once

#include "program/random/ModalSession.h"

namespace robustness {

// Lists dropped down and picked from, typed over and left, keys, clicks, the Totally screwed
// box, the Scout's new velocity ticking behind, the focus leaving, OK and the title-bar close.
// What picks nothing and edits nothing must leave the game as it was.
class OptionsSession : public ModalSession {
public:
    using ModalSession::ModalSession;

    void Event();

private:
    QComboBox* AnyCombo();

    static QComboBox* OpenList();

    // An event that picks nothing and edits nothing leaves the game as it was: moving the
    // focus, Enter, Escape, clicks beside the lists, the dialog losing the focus.
    void Neutral(const std::function<void()>& event, const char* what);

    // Typed over by keys: an item's exact text, or text that selects nothing.
    void TypeOver(QComboBox* box);
};

} // namespace robustness
