// SPDX-License-Identifier: MIT
// The players in the splash window, which shows at the program's start.
#include "program/random/SplashSession.h"

namespace robustness {

void SplashSession::Event()
{
    QWidget* splash = AboutBox2->Widget();
    const int roll = dice_.Below(10);
    if (roll < 5) {
        Keystroke k = keys_.AnyKey();
        KeyIn(splash, k, "key in the splash window");
    } else if (roll < 7) {
        desktop_.Press(Plain(Qt::Key_Return, "\r"), "Return in the splash window", 0);
    } else if (roll < 8) {
        desktop_.FocusChange();
    } else {
        desktop_.ClickOn(OkOf(Kind::Splash), "splash window's OK clicked");
    }
}

} // namespace robustness
