// SPDX-License-Identifier: MIT
// The modal windows a player meets: which one a window is, its form and its OK button, and whether it is open.
#pragma once

#include "program/random/Kit.h"

namespace robustness {

enum class Kind { Splash, About, Options, Confirm, ErrorBox, Unknown };

inline const char* NameOf(Kind kind)
{
    switch (kind) {
    case Kind::Splash: return "splash window";
    case Kind::About: return "About box";
    case Kind::Options: return "Options dialog";
    case Kind::Confirm: return "end-of-match box";
    case Kind::ErrorBox: return "error box";
    default: return "unknown modal window";
    }
}

Kind KindOf(const QWidget* window);

// The program's own form of a kind, none for a message box.
TForm* FormOf(Kind kind);

QPushButton* OkOf(Kind kind);

// Open, and not yet answered: a form whose modal result is set is closing, and its
// loop hides it as soon as the run returns to that loop.
bool IsOpen(const QWidget* window);

} // namespace robustness
