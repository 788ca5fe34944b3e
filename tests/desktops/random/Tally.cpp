// SPDX-License-Identifier: MIT
// The storm's figures in the one line of its report.
#include "desktops/random/Tally.h"

#include "desktops/random/Tools.h"

#include <iomanip>
#include <iostream>
#include <sstream>

namespace storm {

// Prints the figures that the storm's parts have added up, changing none of them. The counts of
// tool runs are read from the tools themselves. Storm::run() sets the duration when its loop ends,
// and leaveEverything() fills in the leaving figures, so the report is complete only after both.
void Tally::report(const std::string& manager, const Tools& tools) const
{
    // Built first, since the total stands before the list; a total of 0 also leaves out the colon
    // and the first comma.
    std::ostringstream causes;
    int total = 0;
    for (const auto& [cause, count] : ends) {
        causes << (total ? ", " : "") << cause << " " << count;
        total += count;
    }
    // Counted in floating point, so 90 s prints as 1.50 minutes.
    const double minutes = std::chrono::duration<double>(stormTime).count() / 60;
    std::cout << "[ events   ] storm: " << std::fixed << std::setprecision(2) << minutes << " minutes under " << manager
              << ", " << actions << " actions, " << inputs() << " inputs (" << keys << " keys, " << clicks
              << " clicks, " << wheel << " wheel steps, " << windowCommands << " window commands); " << total << " ends"
              << (total ? ": " : "") << causes.str() << "; " << starts << " starts; " << hangs << " hangs, "
              << errorBoxes << " error boxes; slowest answer " << slowest.count() << " ms; " << healthChecks
              << " checks that p reaches the game, " << deafChecks << " failed; " << holderChecks
              << " checks that an open menu or Options keeps the game paused; " << tools.failed() << " of "
              << tools.runs() << " xdotool and wmctrl runs failed; seen open (sampled):";
    for (const auto& [name, count] : opened)
        std::cout << " \"" << name.toStdString() << "\" " << count;
    // The leading line break ends the events line, which stays open until the last window name is
    // written.
    std::cout << "\n[ leaving  ] storm: open when it ended: " << leftOpen.toStdString() << "; closed with "
              << leavingKeys << " presses of Escape, Return or Tab" << std::endl;
}

} // namespace storm
