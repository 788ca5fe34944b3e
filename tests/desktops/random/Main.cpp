// SPDX-License-Identifier: MIT
// The storm as one test case; the storm itself is the class in Storm.h.
#include "desktops/random/Storm.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace storm {
namespace {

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
