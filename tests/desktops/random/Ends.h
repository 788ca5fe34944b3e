// SPDX-License-Identifier: MIT
// When the storm last gave an input that can end the program, and so whether an end it meets was legitimate:
// closing the main window (its title bar, Alt+F4, the window manager), answering No in the end-of-match box, or
// using the Game menu, whose Exit ends it.
#pragma once

#include "support/desktop/Desktop.h"

#include <QPoint>
#include <QStringList>

#include <chrono>
#include <optional>
#include <string>

namespace storm {

class Ends {
public:
    using Clock = std::chrono::steady_clock;

    // An end shows a while after its input: the window manager passes the close on, the program closes its windows
    // and, under the sanitizers, looks for leaks as it exits. An input explains an end if the program was last seen
    // running at most this long after it; quick actions in between, such as a few keys, do not count.
    static constexpr std::chrono::seconds kDelay{5};

    // A new program: nothing of the last one's inputs explains its end.
    void forget();
    void SetSeenRunning(Clock::time_point at) { seenRunning_ = at; }
    void closedMain() { closedMain_ = Clock::now(); }
    void answeredNo() { answeredNo_ = Clock::now(); }
    void usedGameMenu() { gameMenu_ = Clock::now(); }
    // What keys sent in one action may do beyond the game: open a menu, from which the Game menu is a Left or Right
    // away, or answer No in the end-of-match box (which may open and be answered within one action).
    void keys(const QStringList& keys);
    // A click may choose in a menu or answer a box; on the main window's title bar it may close it (its close
    // button, a double click on its menu button, or the window menu it opens).
    void clicked(const std::optional<e2e::Window>& which, bool onDesktop, QPoint at, unsigned long mainId);
    // The inputs that explain a legitimate end, as an exit code says no more; empty when none does.
    std::string cause() const;

private:
    bool explains(Clock::time_point input) const;

    Clock::time_point seenRunning_ = Clock::time_point::min();
    Clock::time_point closedMain_ = Clock::time_point::min(), answeredNo_ = Clock::time_point::min(),
                      gameMenu_ = Clock::time_point::min();
};

} // namespace storm
