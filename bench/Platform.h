// SPDX-License-Identifier: MIT
// The game's platform settings, which every benchmark program takes so that the game and
// its yardsticks do the same work: how pictures go to an X server, which the form library
// sets before Qt starts (vcl::PreferPlainImages), and the fonts and the style, which its
// application object sets (vcl::TApplication::Initialize).
#pragma once

#include "vcl/Display.h"
#include "vcl/Forms.h"

namespace bench {

// Before the QApplication is made.
inline void TalkToTheDisplayAsTheGame() { vcl::PreferPlainImages(); }

// Once the QApplication is made, before any window: the settings stay with Qt when the
// application object that made them goes.
inline void LookAsTheGame() { vcl::TApplication().Initialize(); }

} // namespace bench
