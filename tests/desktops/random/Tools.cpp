// SPDX-License-Identifier: MIT
// Running xdotool and wmctrl on the test desktop's display.
#include "desktops/random/Tools.h"

#include "support/Process.h"

#include <QStandardPaths>

#include <stdexcept>

namespace storm {

using namespace std::chrono_literals;

// A run is counted before it starts, so one that throws is in runs_ but not in failed_.
int Tools::run(const QStringList& arguments, const QString& program)
{
    support::RunOptions options;
    options.environment.insert(QStringLiteral("DISPLAY"), display_);
    options.deadline = 60s;
    options.merged = true;
    ++runs_;
    const support::Ran ran = support::run(program, arguments, options);
    // Without this throw, a tool missing from the PATH would pass for one more ordinary failure.
    if (!ran.ended && QStandardPaths::findExecutable(program).isEmpty())
        throw std::runtime_error(QString(program + QStringLiteral(" does not start")).toStdString());
    if (ran.code != 0)
        ++failed_;
    return ran.code;
}

} // namespace storm
