// SPDX-License-Identifier: MIT
// The robustness run's record: its events, the first breach, and the program's end.
#pragma once

#include "program/random/Invariants.h"
#include "program/random/KeyJudge.h"

namespace robustness {

// Each event of the run is counted here and the game checked after it; the first breach is
// kept with the events that led to it, for the report. The program's end by Exit or No is
// noted here too, and the run starts it afresh.
class Record {
public:
    Record(std::uint64_t seed, long length, const Invariants& invariants, KeyJudge& judge)
        : seed_(seed)
        , length_(length)
        , invariants_(invariants)
        , judge_(judge)
    {
    }

    long Length() const { return length_; }
    long Events() const { return events_; }
    const std::string& Failure() const { return failure_; }

    bool Ended() const { return ended_; }
    void SetEnded(bool ended) { ended_ = ended; }

    // A breach found, or the program ended: nothing more is judged until it starts again.
    bool Halted() const { return !failure_.empty() || ended_; }

    bool Going() const { return events_ < length_ && !Halted(); }

    // Counts one event and checks every invariant after it; the first breach is kept.
    void Done(std::string what);

    void Fail(const std::string& why);

    // A window out of the players' reach would hold the run in its loop for ever: the report
    // gets out, and the test binary ends.
    [[noreturn]] void Abandon() const;

private:
    // The latest events, for the report of a breach.
    static constexpr std::size_t kRecentKept = 12;

    std::uint64_t seed_;
    long length_;
    const Invariants& invariants_;
    KeyJudge& judge_;
    long events_ = 0;
    std::deque<std::string> recent_{"start"};
    std::string failure_;
    bool ended_ = false;
};

} // namespace robustness
