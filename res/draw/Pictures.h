// SPDX-License-Identifier: MIT
// The program's pictures, each drawn from scratch by plain arithmetic so every build makes the same bytes.
#pragma once
#include <string>
#include <vector>

#include "Canvas.h"

namespace draw {

// One picture under the name the program looks it up by.
struct NamedPicture {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// The seven ball colours BOLL1 to BOLL7 and the Scout, 24-bit DIBs on magenta.
std::vector<NamedPicture> DrawBalls();

// The 64 x 64 emblem that greets the players, a 24-bit DIB on magenta.
NamedPicture DrawSplashLogo();

// The program icon: a 32 x 32 16-colour icon image with its mask.
NamedPicture DrawIcon();

// The icon's picture drawn afresh on a square of the given side (32 is the program icon's).
IndexedCanvas DrawIconPicture(int size);

} // namespace draw
