// SPDX-License-Identifier: MIT
// Waiting for a condition by asking it again and again, 50 ms apart.
#include "support/desktop/Waiting.h"

#include <QThread>

namespace e2e {

using Clock = std::chrono::steady_clock;

bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds deadline)
{
    const auto end = Clock::now() + deadline;
    for (;;) {
        if (holds())
            return true;
        if (Clock::now() > end)
            return false;
        QThread::msleep(50);
    }
}

bool holdsThroughout(const std::function<bool()>& holds, std::chrono::milliseconds span)
{
    const auto end = Clock::now() + span;
    for (int looks = 0; looks < 2 || Clock::now() < end; ++looks) {
        if (looks > 0)
            QThread::msleep(50);
        if (!holds())
            return false;
    }
    return true;
}

} // namespace e2e
