// SPDX-License-Identifier: MIT
// The robustness run's closing lines.
#include "program/random/Tally.h"

namespace robustness {

// Reads the counts without changing them. The events come from the caller, and the new games and
// judged keys from the judge, as Tally holds none of these.
void Tally::Print(long events, const KeyJudge& judge) const
{
    // The brackets nest: closedBox is given as a part of playedOn, not as a further way for a
    // match to end.
    std::cout << "[ events   ] " << events << ", " << scoutTicks << " of them Scout ticks; " << matchEnds
              << " matches ended (" << playedOn << " played on, " << closedBox << " of them by the title bar, "
              << endsByNo << " No; " << endsInAbout << " behind the About box, " << endsWithMenuOpen
              << " with the Help menu open); " << splashSessions << " splash, " << optionsSessions << " Options and "
              << aboutSessions << " About sessions; " << menusByKeys << " menus by keys, " << menusByMouse
              << " by mouse; " << focusChanges << " focus changes; " << checkpoints << " checkpoints; " << runs
              << " program runs (" << exits << " Exit); " << judge.Marks().newGames << " new games" << std::endl;
    std::cout << "[ keys     ] judged by who held the keyboard:";
    // The holders are listed by hand, so a new Holder value shows up in this line only once it is
    // added here.
    for (Holder holder : {Holder::MainWindow, Holder::Menu, Holder::List, Holder::Modal, Holder::Elsewhere})
        std::cout << " " << judge.Judged(holder) << " to " << NameOf(holder) << ";";
    std::cout << std::endl;
}

} // namespace robustness
