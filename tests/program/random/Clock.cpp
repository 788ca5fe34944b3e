// SPDX-License-Identifier: MIT
// The game's timers ticked by the robustness run, and what a match's end within a Scout tick leaves.
#include "program/random/Clock.h"

#include "program/random/ModalWindows.h"

namespace robustness {

void Clock::Tick(TTimer* timer, const char* what)
{
    if (!timer->Enabled())
        return;
    if (timer != frmMain->Timer3) {
        timer->OnTimer(timer);
        record_.Done(what);
        return;
    }
    const int endsBefore = tally_.matchEnds;
    const bool aboutOpen = IsOpen(AboutBox->Widget());
    const bool menuOpen = qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
    try {
        timer->OnTimer(timer);
    } catch (const ProgramEnded&) {
        // No: the program ends within the tick.
        record_.SetEnded(true);
        ++tally_.endsByNo;
    }
    ++tally_.scoutTicks;
    if (!record_.Ended()) {
        invariants_.ScoutTicked();
        // A score that reaches the limit ends the match within its own tick.
        for (const TLabel* score : {frmMain->lblPlayer1pts, frmMain->lblPlayer2pts})
            if (score->Caption().toInt() >= Limit())
                record_.Fail("a score at the limit outlived its Scout tick: " + score->Caption().toStdString());
        if (tally_.matchEnds != endsBefore) {
            ++tally_.playedOn;
            tally_.endsWithMenuOpen += menuOpen;
            AfterMatchEnd(aboutOpen);
            // The tick returns to the event loop, which delivers what closing the box left
            // waiting, the keyboard handed back among it, before any key that comes after.
            desktop_.Settle();
        }
    }
    record_.Done(what);
}

void Clock::AfterMatchEnd(bool aboutOpen)
{
    const TfrmMain& m = *frmMain;
    if (m.lblPlayer1pts->Caption() != QStringLiteral("0") || m.lblPlayer2pts->Caption() != QStringLiteral("0"))
        record_.Fail("the board was not reset after the end-of-match box");
    if (m.Timer1->Enabled())
        record_.Fail("the game runs on after the end-of-match box");
    if (aboutOpen) {
        ++tally_.endsInAbout;
        if (!IsOpen(AboutBox->Widget()) || QApplication::activeModalWidget() != AboutBox->Widget())
            record_.Fail("the About box did not stay open and modal after the end-of-match box above it");
    }
}

void Clock::AnyTick()
{
    switch (dice_.Below(5)) {
    case 0: Tick(frmMain->Timer2, "Timer2 tick"); break;
    case 1:
    case 2: Tick(frmMain->Timer1, "Timer1 tick"); break;
    default: Tick(frmMain->Timer3, "Timer3 tick"); break;
    }
}

} // namespace robustness
