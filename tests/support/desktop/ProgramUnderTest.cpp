// SPDX-License-Identifier: MIT
// Starting the program under test with the environment of the test desktop, and watching it to its end.
#include "support/desktop/ProgramUnderTest.h"
#include "support/desktop/DesktopDetail.h"

#include <QFile>
#include <QProcessEnvironment>

namespace e2e {

using namespace detail;

ProgramUnderTest::ProgramUnderTest(
    const XServer& server, const DesktopSession& session, const WaylandCompositor& compositor)
    : server_(server)
    , session_(session)
    , compositor_(compositor)
{
}

ProgramUnderTest::~ProgramUnderTest() { stopProgram(); }

void ProgramUnderTest::startProgram(const QStringList& environment, bool keepErrors)
{
    stopProgram();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Whatever the calling shell sets for Qt's scaling or platform, or for a desktop session, must not leak into
    // the program.
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("QT_")) || name.startsWith(QLatin1String("WAYLAND_"))
            || name == QLatin1String("XDG_CURRENT_DESKTOP") || name == QLatin1String("XDG_SESSION_TYPE")
            || name == QLatin1String("DESKTOP_SESSION"))
            env.remove(name);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), session_.runtimeDir());
    // The desktop's session bus; without one, an address that D-Bus cannot reach, so that nothing starts a bus of
    // its own for the X display that would outlive the test.
    const QString bus = session_.sessionBus();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.isEmpty() ? QStringLiteral("disabled:") : bus);
    if (!compositor_.waylandSocket().isEmpty()) {
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), compositor_.waylandSocket());
        if (compositor_.xwaylandDisplay().isEmpty())
            env.remove(QStringLiteral("DISPLAY"));
        else
            env.insert(QStringLiteral("DISPLAY"), compositor_.xwaylandDisplay());
    } else {
        env.insert(QStringLiteral("DISPLAY"), server_.display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    for (const QString& entry : environment) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0)
            env.remove(entry);
        else
            env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    program_ = std::make_unique<QProcess>();
    dieWithParent(*program_);
    program_->setProcessEnvironment(env);
    program_->setProcessChannelMode(QProcess::ForwardedChannels);
    programErrorsFile_.clear();
    if (keepErrors) {
        // A file, not a pipe: nobody reads a pipe while a test polls, and a full one would stop the program.
        programErrorsFile_ = session_.runtimeFile(QStringLiteral("program-errors.txt"));
        program_->setProcessChannelMode(QProcess::SeparateChannels);
        program_->setStandardOutputFile(QProcess::nullDevice());
        program_->setStandardErrorFile(programErrorsFile_);
    }
    program_->start(QStringLiteral(BLOBRUSH_EXE), {});
    if (!program_->waitForStarted(10000))
        fail(QStringLiteral("the program does not start: ") + program_->errorString());
}

QString ProgramUnderTest::programErrors() const
{
    QFile file(programErrorsFile_);
    if (programErrorsFile_.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll());
}

qint64 ProgramUnderTest::programId() const { return program_ ? program_->processId() : 0; }

bool ProgramUnderTest::programRunning()
{
    if (!program_)
        return false;
    program_->waitForFinished(0);
    return program_->state() != QProcess::NotRunning;
}

bool ProgramUnderTest::waitForProgramEnd(std::chrono::milliseconds deadline)
{
    return program_ && program_->waitForFinished(static_cast<int>(deadline.count()));
}

bool ProgramUnderTest::programEndedNormally() const
{
    return program_ && program_->state() == QProcess::NotRunning && program_->exitStatus() == QProcess::NormalExit
        && program_->exitCode() == 0;
}

void ProgramUnderTest::stopProgram()
{
    if (program_ && program_->state() != QProcess::NotRunning) {
        program_->kill();
        program_->waitForFinished(10000);
    }
}

} // namespace e2e
