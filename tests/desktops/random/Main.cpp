// SPDX-License-Identifier: MIT
// The storm as one test case: two minutes of random real input (keys, held keys, bursts, clicks, the wheel,
// minimising, restoring and closing windows) on the real program under a real window manager. A legitimate end
// (exit code 0, no sanitizer report) starts the program again; a crash, a hang or a state that Escape, Return and p
// cannot bring back to play fails.
//
// Each run draws a fresh seed and prints it: the timing of a real desktop varies, so a fixed seed would not replay
// a run anyway, and fresh ones explore further. BLOBRUSH_STORM_SEED replays a run's inputs (which may meet the
// program in other states); BLOBRUSH_STORM_SECONDS shortens or lengthens the storm; BLOBRUSH_STORM_WM=kwin, xfwm or
// openbox runs it under another window manager than Mutter; BLOBRUSH_STORM_VERBOSE=1 prints every input as it goes.
// The storm itself is the class in Storm.h.
#include "desktops/random/Storm.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace storm {
namespace {

using namespace std::chrono_literals;
using e2e::Desktop;

constexpr auto kDefaultLength = 120s;

TEST(Storm, RandomRealInputNeitherCrashesNorHangsNorTrapsThePlayer)
{
    for (const char* tool : {"xdotool", "wmctrl"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            << tool << " is missing (scripts/deps.sh test installs it)";
    const char* given = std::getenv("BLOBRUSH_STORM_SEED");
    const bool fresh = !given || !*given;
    const quint64 seed = fresh ? (quint64(std::random_device{}()) << 32 | std::random_device{}()) % 1000000000
                               : std::strtoull(given, nullptr, 10);
    const auto length
        = std::chrono::seconds(numberFromEnvironment("BLOBRUSH_STORM_SECONDS", int(kDefaultLength.count())));
    // Said before the storm begins, so that a run that fails on the way still names the seed that replays it.
    std::cout << "[ seed     ] storm: " << seed << (fresh ? " (fresh)" : " (given)") << "; BLOBRUSH_STORM_SEED=" << seed
              << " replays its inputs" << std::endl;

    const QString wm = QString::fromLocal8Bit(qgetenv("BLOBRUSH_STORM_WM")).toLower();
    const e2e::WindowManager manager = wm == QLatin1String("kwin") ? e2e::WindowManager::KWin
        : wm == QLatin1String("xfwm")                              ? e2e::WindowManager::Xfwm
        : wm == QLatin1String("openbox")                           ? e2e::WindowManager::Openbox
                                                                   : e2e::WindowManager::Mutter;
    Desktop desktop(QSize(1024, 768), manager);
    Storm storm(desktop, seed);
    storm.run(length);
    storm.leaveEverything();
    storm.judgeInputs();
    storm.report();
}

} // namespace
} // namespace storm
