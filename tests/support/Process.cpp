// SPDX-License-Identifier: MIT
// Running a tool to its end.
#include "support/Process.h"

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

namespace support {

Ran run(const QString& program, const QStringList& arguments, const RunOptions& options)
{
    QProcess process;
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.setProcessEnvironment(options.environment);
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    if (options.merged)
        process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Ran ran;
    if (!process.waitForStarted(10000)) {
        ran.errors = program + QStringLiteral(" does not start: ") + process.errorString();
        return ran;
    }
    if (!process.waitForFinished(int(options.deadline.count()))) {
        process.kill();
        process.waitForFinished(5000);
        ran.errors = program + QStringLiteral(" did not finish: ") + arguments.join(QLatin1Char(' '));
        return ran;
    }
    ran.ended = true;
    ran.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.bytes = process.readAllStandardOutput();
    ran.output = QString::fromLocal8Bit(ran.bytes);
    // Merged, the errors came with the output; Qt warns on a read of a channel that is not there.
    if (!options.merged)
        ran.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return ran;
}

} // namespace support
