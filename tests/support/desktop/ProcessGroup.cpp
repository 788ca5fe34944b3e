// SPDX-License-Identifier: MIT
// Starting a helper of the test desktop in a process group of its own, and ending the group.
#include "support/desktop/ProcessGroup.h"
#include "support/desktop/DesktopDetail.h"

#include <QFile>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace e2e {

ProcessGroup::ProcessGroup(
    const QString& program, const QStringList& arguments, const QProcessEnvironment& env, const QString& log)
    : log_(log)
{
    process_.setChildProcessModifier([] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    process_.setProcessEnvironment(env);
    process_.setStandardOutputFile(log);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(program, arguments);
    if (!process_.waitForStarted(10000))
        detail::fail(program + QStringLiteral(" does not start: ") + process_.errorString());
}

ProcessGroup::~ProcessGroup()
{
    // D-Bus sessions, XWayland and the like run beside the helper in its group: they go with it.
    const pid_t id = static_cast<pid_t>(process_.processId());
    if (id <= 0)
        return;
    ::kill(-id, SIGTERM);
    if (!process_.waitForFinished(5000)) {
        ::kill(-id, SIGKILL);
        process_.waitForFinished(5000);
    }
    ::kill(-id, SIGKILL);
}

QString ProcessGroup::log() const
{
    QFile file(log_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll());
}

} // namespace e2e
