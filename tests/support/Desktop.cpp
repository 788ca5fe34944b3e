// SPDX-License-Identifier: MIT
// The test desktop's servers: Xvfb, a session bus (its window managers in WindowManagers.cpp), and the program
// under test on them.
#include "support/Desktop.h"
#include "support/DesktopDetail.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

namespace e2e {

using namespace detail;
using Clock = std::chrono::steady_clock;

// Brings up a private X server, optional helpers beside it and the program under test, and takes
// them down again. The constructor starts Xvfb, which yields the display name and root window the
// rest depends on, and then the window manager if one is wanted. Helpers run in process groups
// with their output in log files, which also serve to read the bus address and to explain a
// failure. The program gets an environment built from whichever servers are up, so a session bus
// or compositor must be started before it. Waiting is done by polling, without an event loop.
bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds deadline)
{
    const auto end = Clock::now() + deadline;
    for (;;) {
        if (holds())
            return true;
        // Read only after a look, so the condition is asked at least once even with a deadline of
        // zero, and once more after the sleep that crosses the deadline.
        if (Clock::now() > end)
            return false;
        QThread::msleep(50);
    }
}

bool holdsThroughout(const std::function<bool()>& holds, std::chrono::milliseconds span)
{
    const auto end = Clock::now() + span;
    // Even a span of zero takes two looks 50 ms apart, since one look alone could not show that
    // something lasts.
    for (int looks = 0; looks < 2 || Clock::now() < end; ++looks) {
        if (looks > 0)
            QThread::msleep(50);
        if (!holds())
            return false;
    }
    return true;
}

std::string nameOf(WindowManager wm)
{
    // There is no default label, so that a compiler can warn when a new enumerator has no name
    // here.
    switch (wm) {
    case WindowManager::None: return "None";
    case WindowManager::Mutter: return "Mutter";
    case WindowManager::KWin: return "KWin";
    case WindowManager::Xfwm: return "Xfwm";
    case WindowManager::Openbox: return "Openbox";
    case WindowManager::LateFramer: return "LateFramer";
    }
    return "?";
}

void PrintTo(WindowManager wm, std::ostream* out) { *out << nameOf(wm); }

// QCoreApplication keeps references to argc and argv, so both are members, declared before app_ to
// outlive it. The runtime folder comes before any server because the helpers' logs go into it.
Desktop::Desktop(QSize screen, WindowManager wm)
    : screen_(screen)
    , wm_(wm)
    , argv_{const_cast<char*>("e2e"), nullptr}
{
    // QProcess wants an application object; the tests themselves have no window of their own.
    if (!QCoreApplication::instance())
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    runtimeDir_ = std::make_unique<QTemporaryDir>();
    startServer();
    if (wm_ != WindowManager::None)
        startWindowManager();
}

// Clients go before what they are connected to: the program first, the X server last.
Desktop::~Desktop()
{
    stopProgram();
    endGroup(compositor_);
    endGroup(windowManager_);
    endGroup(sessionBus_);
    if (server_) {
        server_->terminate();
        if (!server_->waitForFinished(5000)) {
            server_->kill();
            server_->waitForFinished(5000);
        }
    }
}

void Desktop::startServer()
{
    const QString geometry = QStringLiteral("%1x%2x24").arg(screen_.width()).arg(screen_.height());
    // The server takes the first free display number itself and tells it on its standard output: test binaries
    // running side by side never meet on one server.
    auto server = std::make_unique<QProcess>();
    dieWithParent(*server);
    // Only standard error is passed on; standard output stays readable here, as the display number
    // arrives on it.
    server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server->start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"), geometry,
            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!server->waitForStarted(10000))
        fail(QStringLiteral("Xvfb does not start: ") + server->errorString());
    QByteArray told;
    const bool up = waitUntil(
        [&] {
            // QProcess learns of new output and of the server's end only while it is being waited
            // on, as no event loop runs here.
            server->waitForReadyRead(50);
            told += server->readAllStandardOutput();
            // The number may arrive in pieces, and the newline marks it as complete: "9" alone
            // could be the start of "99". A server that has ended stops the wait at once.
            return told.contains('\n') || server->state() == QProcess::NotRunning;
        },
        std::chrono::milliseconds(15000));
    bool number = false;
    const int n = told.trimmed().toInt(&number);
    // The wait also succeeds when the server ends early, so the number and the running state are
    // checked as well. An output of "99" and a newline gives display ":99".
    if (!up || !number || server->state() != QProcess::Running)
        fail(QStringLiteral("Xvfb tells no display number"));
    server_ = std::move(server);
    display_ = QStringLiteral(":%1").arg(n);
    root_ = rootOf(display_);
}

std::unique_ptr<QProcess> Desktop::startGroup(
    const QString& program, const QStringList& arguments, const QProcessEnvironment& env, const QString& log)
{
    auto group = std::make_unique<QProcess>();
    // Runs in the child before the program is loaded. setsid makes the helper the leader of a new
    // group whose id is its own process id, which endGroup relies on. The death signal ends the
    // helper if the test process dies without cleaning up.
    group->setChildProcessModifier([] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    group->setProcessEnvironment(env);
    group->setStandardOutputFile(log);
    group->setProcessChannelMode(QProcess::MergedChannels);
    group->start(program, arguments);
    if (!group->waitForStarted(10000))
        fail(program + QStringLiteral(" does not start: ") + group->errorString());
    return group;
}

void Desktop::endGroup(std::unique_ptr<QProcess>& group)
{
    if (!group)
        return;
    // D-Bus sessions, XWayland and the like run beside the manager in its group: they go with it.
    const pid_t id = static_cast<pid_t>(group->processId());
    // QProcess gives 0 for a process it knows to have ended, and kill with 0 would signal the
    // test's own group. The negative id addresses the whole group. The last SIGKILL is sent even
    // after an orderly end, for members that outlive their leader.
    if (id > 0) {
        ::kill(-id, SIGTERM);
        if (!group->waitForFinished(5000)) {
            ::kill(-id, SIGKILL);
            group->waitForFinished(5000);
        }
        ::kill(-id, SIGKILL);
    }
    group.reset();
}

QString Desktop::logTail(const QString& log) const
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    return QString::fromLocal8Bit(all.right(2000));
}

void Desktop::startSessionBus()
{
    if (sessionBus_)
        return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_->path());
    const QString log = runtimeDir_->filePath(QStringLiteral("session-bus.log"));
    // --nofork keeps the daemon the very process that QProcess watches and endGroup ends. The
    // address is printed to standard output, which startGroup sends to the log.
    sessionBus_ = startGroup(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")}, env, log);
    // The log also holds the daemon's messages, so a whole line has to match.
    const QRegularExpression address(QStringLiteral("^(unix:\\S+)$"), QRegularExpression::MultilineOption);
    const bool up = waitUntil([&] {
        // A daemon that has ended will print no address, so its log is reported now instead of
        // after the full deadline.
        if (sessionBus_->state() == QProcess::NotRunning)
            fail(QStringLiteral("dbus-daemon ends at start: ") + logTail(log));
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QRegularExpressionMatch m = address.match(QString::fromLocal8Bit(file.readAll()));
        busAddress_ = m.captured(1);
        return m.hasMatch();
    });
    if (!up)
        fail(QStringLiteral("dbus-daemon gives no address: ") + logTail(log));
}

Desktop::Run Desktop::run(const QString& program, const QStringList& arguments, const QString& display)
{
    support::RunOptions options;
    options.environment.insert(QStringLiteral("DISPLAY"), display.isEmpty() ? display_ : display);
    Run ran = support::run(program, arguments, options);
    // Only a tool that did not run to its end fails here. A non-zero exit code goes back to the
    // caller; tool() is the variant that rejects it.
    if (!ran.ended)
        fail(ran.errors);
    return ran;
}

QString Desktop::tool(const QString& program, const QStringList& arguments, const QString& display)
{
    const Run result = run(program, arguments, display);
    if (result.code != 0)
        fail(
            program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(" fails: ") + result.errors);
    return result.output;
}

// The order matters: the old program is stopped, the inherited variables are stripped, the
// desktop's own are set, and the test's entries come last so that they win. QT_SCALE_FACTOR from
// the shell is dropped, while the same name in `environment` stays.
void Desktop::startProgram(const QStringList& environment, bool keepErrors)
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
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_->path());
    // The desktop's session bus; without one, an address that D-Bus cannot reach, so that nothing starts a bus of
    // its own for the X display that would outlive the test.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus_ ? busAddress_ : QStringLiteral("disabled:"));
    if (compositor_) {
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandSocket_);
        if (xwaylandDisplay_.isEmpty())
            env.remove(QStringLiteral("DISPLAY"));
        else
            env.insert(QStringLiteral("DISPLAY"), xwaylandDisplay_);
    } else {
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    for (const QString& entry : environment) {
        // Split at the first "=", so a value may contain more of them: "A=b=c" sets A to "b=c".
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
    // Emptied for each start, so that programErrors() gives nothing for a run that keeps no errors
    // instead of text from an earlier one.
    programErrorsFile_.clear();
    if (keepErrors) {
        // A file, not a pipe: nobody reads a pipe while a test polls, and a full one would stop the program.
        programErrorsFile_ = runtimeDir_->filePath(QStringLiteral("program-errors.txt"));
        program_->setProcessChannelMode(QProcess::SeparateChannels);
        program_->setStandardOutputFile(QProcess::nullDevice());
        program_->setStandardErrorFile(programErrorsFile_);
    }
    program_->start(QStringLiteral(BLOBRUSH_EXE), {});
    if (!program_->waitForStarted(10000))
        fail(QStringLiteral("the program does not start: ") + program_->errorString());
}

QString Desktop::programErrors() const
{
    QFile file(programErrorsFile_);
    if (programErrorsFile_.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll());
}

qint64 Desktop::programId() const { return program_ ? program_->processId() : 0; }

bool Desktop::programRunning()
{
    if (!program_)
        return false;
    // A wait of zero lets QProcess notice an exit; without an event loop its state would otherwise
    // still say running.
    program_->waitForFinished(0);
    return program_->state() != QProcess::NotRunning;
}

bool Desktop::waitForProgramEnd(std::chrono::milliseconds deadline)
{
    return program_ && program_->waitForFinished(static_cast<int>(deadline.count()));
}

bool Desktop::programEndedNormally() const
{
    // A crash or a kill by signal counts as CrashExit, so a program ended through stopProgram does
    // not pass as normal.
    return program_ && program_->state() == QProcess::NotRunning && program_->exitStatus() == QProcess::NormalExit
        && program_->exitCode() == 0;
}

void Desktop::stopProgram()
{
    if (program_ && program_->state() != QProcess::NotRunning) {
        // Killed outright, with no chance to close by itself. The process object stays, so its
        // exit status can still be asked for.
        program_->kill();
        program_->waitForFinished(10000);
    }
}

} // namespace e2e
