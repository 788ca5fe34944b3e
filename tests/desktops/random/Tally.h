// SPDX-License-Identifier: MIT
// The storm's figures, counted by every part as it goes and reported in one line at the end, which the test
// command's summary shows.
#pragma once

#include <QString>

#include <chrono>
#include <map>
#include <string>

namespace storm {

class Tools;

struct Tally {
    long inputs() const { return keys + clicks + wheel + windowCommands; }
    // `manager` is the window manager's name.
    void report(const std::string& manager, const Tools& tools) const;

    std::chrono::steady_clock::duration stormTime{};
    long actions = 0, keys = 0, clicks = 0, wheel = 0, windowCommands = 0;
    int starts = 0, hangs = 0, errorBoxes = 0;
    // How the program ended, by cause.
    std::map<std::string, int> ends;
    // The slowest answer to a ping.
    std::chrono::milliseconds slowest{0};
    int healthChecks = 0, deafChecks = 0, holderChecks = 0;
    // How often each of the program's windows but the main one was seen to open, sampled after every action.
    std::map<QString, int> opened;
    // What was open when the storm ended, and how many keys closed it.
    QString leftOpen;
    int leavingKeys = 0;
};

} // namespace storm
