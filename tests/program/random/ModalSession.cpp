// SPDX-License-Identifier: MIT
// Keys in a modal window kept from the game, and the title-bar close answered with Cancel.
#include "program/random/ModalSession.h"

namespace robustness {

void ModalSession::KeyIn(QWidget* window, const Keystroke& k, const char* what)
{
    const std::int32_t p1 = P1Dir, p2 = P2Dir;
    const bool running = frmMain->Timer1->Enabled();
    desktop_.Press(k, what);
    if (IsOpen(window) && (P1Dir != p1 || P2Dir != p2 || frmMain->Timer1->Enabled() != running))
        record_.Fail(std::string("a key in the ") + NameOf(KindOf(window)) + " reached the game");
}

void ModalSession::CloseWithCancel(Kind kind, const char* what)
{
    TForm* form = FormOf(kind);
    desktop_.CloseFromTitleBar(form->Widget(), what);
    if (form->ModalResult() != mrCancel)
        record_.Fail(std::string("the ") + NameOf(kind) + " closed from its title bar gave the result "
            + std::to_string(form->ModalResult()) + ", not Cancel");
}

} // namespace robustness
