// SPDX-License-Identifier: MIT
// The storm's log: its last inputs, which every failure quotes with the seed that replays them, and the
// screenshots that failures keep.
#pragma once

#include "support/desktop/Desktop.h"

#include <QString>

#include <chrono>
#include <deque>
#include <string>

namespace storm {

using Clock = std::chrono::steady_clock;

class Log {
public:
    // `verbose` prints every input as it is noted.
    Log(e2e::Desktop& desktop, quint64 seed, bool verbose)
        : desktop_(desktop)
        , seed_(seed)
        , verbose_(verbose)
    {
    }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // When the storm began: times in the log count from there.
    Clock::time_point start() const { return start_; }
    void SetStart(Clock::time_point at) { start_ = at; }
    void note(const QString& what);
    // The seed and the last inputs, to end a failure's message with.
    std::string recent() const;
    // The last few inputs, oldest first.
    const std::deque<QString>& lines() const { return recent_; }
    // Where a screenshot of the desktop now is kept for whoever reads a failure.
    QString keepScreenshot();

private:
    e2e::Desktop& desktop_;
    const quint64 seed_;
    const bool verbose_;
    Clock::time_point start_;
    std::deque<QString> recent_;
    int shots_ = 0;
};

} // namespace storm
