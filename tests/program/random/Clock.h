// SPDX-License-Identifier: MIT
// The game's timers ticked by the robustness run, and what a match's end within a Scout tick leaves.
#pragma once

#include "program/random/Desktop.h"

namespace robustness {

// The run drops the timers' real ticks and delivers its own, each only while its timer is
// on, so that a seed replays the same run at any machine speed. A Scout tick may end the
// match: the end-of-match box opens within it, and the program may end there by No.
class Clock {
public:
    Clock(Dice& dice, Record& record, Invariants& invariants, Desktop& desktop, Tally& tally)
        : dice_(dice)
        , record_(record)
        , invariants_(invariants)
        , desktop_(desktop)
        , tally_(tally)
    {
    }

    void Tick(TTimer* timer, const char* what);

    // One of the three timers: the balls' and the Scout's moves each twice as often as Timer2's new velocity.
    void AnyTick();

private:
    // Yes, or the box closed from its title bar: a fresh board, paused, and an About box
    // that was open stays open and modal for the players to close.
    void AfterMatchEnd(bool aboutOpen);

    Dice& dice_;
    Record& record_;
    Invariants& invariants_;
    Desktop& desktop_;
    Tally& tally_;
};

} // namespace robustness
