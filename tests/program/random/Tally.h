// SPDX-License-Identifier: MIT
// What the robustness run counts as it goes, for its closing lines.
#pragma once

#include "program/random/KeyJudge.h"

namespace robustness {

// Each part of the run counts here what it met; the closing lines show that a run reached the matches' ends,
// the windows, the menus and the focus changes it is meant to try.
struct Tally {
    long scoutTicks = 0;
    int runs = 0;
    int exits = 0;
    int endsByNo = 0;
    // Counted as the end-of-match box opens, within the Scout tick that ends the match.
    int matchEnds = 0;
    int endsInAbout = 0;
    int endsWithMenuOpen = 0;
    int playedOn = 0;
    int closedBox = 0;
    int splashSessions = 0;
    int optionsSessions = 0;
    int aboutSessions = 0;
    int menusByKeys = 0;
    int menusByMouse = 0;
    int focusChanges = 0;
    int checkpoints = 0;

    // The lines "[ events   ]" and "[ keys     ]", with the keys each holder was given.
    void Print(long events, const KeyJudge& judge) const;
};

} // namespace robustness
