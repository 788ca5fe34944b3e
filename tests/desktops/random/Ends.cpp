// SPDX-License-Identifier: MIT
// Which of the storm's inputs may end the program, and which explains an end.
#include "desktops/random/Ends.h"

namespace storm {

void Ends::forget() { closedMain_ = answeredNo_ = gameMenu_ = Clock::time_point::min(); }

void Ends::keys(const QStringList& keys)
{
    bool focusMoved = false;
    for (const QString& key : keys) {
        const QString k = key.toLower();
        // In the end-of-match box an arrow or Tab may move the focus to No, and Return, Enter or space then
        // press it: all within one action when the box opens during it.
        if (focusMoved
            && (k == QLatin1String("return") || k == QLatin1String("kp_enter") || k == QLatin1String("space")))
            answeredNo();
        if (k == QLatin1String("tab") || k == QLatin1String("shift+tab") || k == QLatin1String("left")
            || k == QLatin1String("right") || k == QLatin1String("up") || k == QLatin1String("down"))
            focusMoved = true;
        // Any open menu reaches the Game menu: Left and Right walk along the bar, from Help too.
        const bool opensMenu = k.startsWith(QLatin1String("alt+"))
            && (k.endsWith(QLatin1String("+g")) || k.endsWith(QLatin1String("+h")));
        if (k == QLatin1String("f10") || opensMenu)
            usedGameMenu();
        if (k == QLatin1String("escape") || k == QLatin1String("n")
            || (k.startsWith(QLatin1String("alt+")) && k.endsWith(QLatin1String("+n"))))
            answeredNo();
        if (k == QLatin1String("alt+f4"))
            closedMain();
    }
}

void Ends::clicked(const std::optional<e2e::Window>& which, bool onDesktop, QPoint at, unsigned long mainId)
{
    gameMenu_ = answeredNo_ = Clock::now();
    if (!onDesktop && which && which->id == mainId && at.y() < which->geometry.top())
        closedMain();
}

bool Ends::explains(Clock::time_point input) const
{
    return input != Clock::time_point::min() && input + kDelay >= seenRunning_;
}

std::string Ends::cause() const
{
    const bool no = explains(answeredNo_);
    const bool exit = explains(gameMenu_);
    return explains(closedMain_) ? "main window closed"
        : no && exit             ? "No in the end-of-match box or Game > Exit"
        : no                     ? "No in the end-of-match box"
        : exit                   ? "Game > Exit"
                                 : "";
}

} // namespace storm
