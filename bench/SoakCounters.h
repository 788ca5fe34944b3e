// SPDX-License-Identifier: MIT
// The page that the soak counter, loaded into the game, shares with bench_soak: the
// Scout's steps as the game makes them, on CLOCK_MONOTONIC. It lives in the file named
// by BLOBRUSH_SOAK_COUNTER, which bench_soak creates and maps too.
#pragma once

#include <atomic>
#include <cstdint>

struct SoakCounters {
    std::atomic<std::uint64_t> steps; // Scout moves, one per Scout tick
    std::atomic<std::int64_t> lastNs; // when the latest step was made
    std::atomic<std::int64_t> gapFromNs; // the latest pause of over 50 ms between steps:
    std::atomic<std::int64_t> gapToNs; //   the step before it and the step after it
    std::atomic<std::uint64_t> speedChanges; // steps whose size differs from the one before
    std::atomic<std::int32_t> lastDx; // size of the latest step, in pixels
    std::atomic<std::int32_t> lastDy;
};

static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the page is shared between processes");
