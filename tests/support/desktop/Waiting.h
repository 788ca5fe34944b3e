// SPDX-License-Identifier: MIT
// How long the end-to-end tests wait, and how they wait: until a condition comes true, or while it holds.
#pragma once

#include <chrono>
#include <functional>

namespace e2e {

// Deadlines are generous: a loaded two-core machine may take seconds where an idle one takes milliseconds.
inline constexpr std::chrono::milliseconds kPatience{20000};
// Left alone on the small field, the balls meet the Scout often enough for 100 points in about half a minute; a slow
// machine may stretch the ticks.
inline constexpr std::chrono::milliseconds kWholeMatch{180000};

// Polls `holds` until it is true or the deadline passes; says whether it came true.
bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds deadline = kPatience);
// Asks `holds` every 50 ms for `span`, at least twice, and stops at the first no; says whether it held every time.
// A running game changes the field every 10 ms, so looks 50 ms apart see it move as surely as looks back to back,
// and leave the cores to the program.
bool holdsThroughout(const std::function<bool()>& holds, std::chrono::milliseconds span);

} // namespace e2e
