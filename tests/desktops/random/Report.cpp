// SPDX-License-Identifier: MIT
// What the storm did, for its log: the recent inputs, and the tallies at its end.
#include "desktops/random/Storm.h"

#include <iomanip>
#include <iostream>
#include <sstream>

namespace storm {

// Prints the storm's totals and keeps the short input history that failure messages quote. note()
// stamps each entry with the seconds since start_ and recent() joins the entries for a message,
// while report() only reads the counters. run() sets start_ first and stormTime_ last, so the
// minutes are right only once run() has returned.
void Storm::report() const
{
    // Gathered apart because the total is printed ahead of the causes. It is still 0 at the first
    // cause, which so gets no comma: counts of 2 and 1 give 3 ends.
    std::ostringstream ends;
    int total = 0;
    for (const auto& [cause, count] : ends_) {
        ends << (total ? ", " : "") << cause << " " << count;
        total += count;
    }
    const double minutes = std::chrono::duration<double>(stormTime_).count() / 60;
    std::cout << "[ events   ] storm: " << std::fixed << std::setprecision(2) << minutes << " minutes under "
              << nameOf(desktop_.windowManager()) << ", " << actions_ << " actions, " << inputs() << " inputs ("
              << keys_ << " keys, " << clicks_ << " clicks, " << wheel_ << " wheel steps, " << windowCommands_
              << " window commands); " << total << " ends" << (total ? ": " : "") << ends.str() << "; " << starts_
              << " starts; " << hangs_ << " hangs, " << errorBoxes_ << " error boxes; slowest answer "
              << slowest_.count() << " ms; " << healthChecks_ << " checks that p reaches the game, " << deafChecks_
              << " failed; " << holderChecks_ << " checks that an open menu or Options keeps the game paused; "
              << failedTools_ << " of " << toolRuns_ << " xdotool and wmctrl runs failed; seen open (sampled):";
    for (const auto& [name, count] : opened_)
        std::cout << " \"" << name.toStdString() << "\" " << count;
    std::cout << "\n[ leaving  ] storm: open when it ended: " << leftOpen_.toStdString() << "; closed with "
              << leavingKeys_ << " presses of Escape, Return or Tab" << std::endl;
}

void Storm::note(const QString& what)
{
    const double at = std::chrono::duration<double>(Clock::now() - start_).count();
    // Seconds are padded to seven characters with two decimals, so the entries line up.
    recent_.push_back(QStringLiteral("%1 s  ").arg(at, 7, 'f', 2) + what);
    if (verbose_)
        std::cout << "[ input    ] " << recent_.back().toStdString() << std::endl;
    // Trimmed after the push, so the newest entry always stays and the oldest of 41 goes.
    while (recent_.size() > 40)
        recent_.pop_front();
}

std::string Storm::recent() const
{
    // Starts with a line break, as callers stream it straight after their own sentence.
    std::string text = "\nseed " + std::to_string(seed_) + "; the last inputs, oldest first:";
    for (const QString& line : recent_)
        text += "\n  " + line.toStdString();
    return text;
}

} // namespace storm
