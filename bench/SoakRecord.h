// SPDX-License-Identifier: MIT
// What the soak records, second by second and match by match, and the figures it reports
// from them as key=value lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct Sample {
    double time;
    std::uint64_t steps;
    long rssKib;
    double load; // the machine's one-minute load average
};

double LoadAverage();

// A stretch in which the game stood paused at a match's end: from the last step before
// the "Confirm" box to the first step after p. `steps` counts the moves inside it that
// were no tick (the new board putting the Scout back at its start) and the first step
// after it, which stands for the pause.
struct Pause {
    double from;
    double to;
    std::uint64_t steps;
};

double Median(std::vector<long> values);

struct Stretch {
    double rssKib = 0; // median of the samples
    double rate = 0; // Scout ticks per second of running game
    double seconds = 0; // of running game
};

// The samples from index `first` to `last` (inclusive), the pauses left out.
Stretch Measure(
    const std::vector<Sample>& samples, std::size_t first, std::size_t last, const std::vector<Pause>& pauses);

// Everything one soak recorded.
struct SoakRecord {
    std::vector<Sample> samples;
    std::vector<Pause> pauses;
    int matches = 0;
    std::string matchNotes; // per match: seconds into the soak, VmRSS before the box > after p
    double start = 0;
    double firstResumed = -1; // when play went on after the first match
};

// Prints the figures of a soak whose first and last stretches last `window` seconds; 1
// when "Totally screwed" was not on (the Scout's speed changed too seldom), else 0.
int Report(const SoakRecord& record, double window, std::uint64_t speedChanges, long peakKib);

} // namespace bench
