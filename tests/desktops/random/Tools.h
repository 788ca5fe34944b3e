// SPDX-License-Identifier: MIT
// Runs xdotool and wmctrl on the test desktop's display, the tools through which the storm's hands act, and counts
// the runs that fail.
#pragma once

#include <QString>
#include <QStringList>

namespace storm {

class Tools {
public:
    explicit Tools(const QString& display)
        : display_(display)
    {
    }
    // Failures are normal in a storm (a window closes between being found and being clicked); only the exit code
    // is kept.
    int run(const QStringList& arguments, const QString& program = QStringLiteral("xdotool"));
    long runs() const { return runs_; }
    long failed() const { return failed_; }

private:
    const QString display_;
    long runs_ = 0, failed_ = 0;
};

} // namespace storm
