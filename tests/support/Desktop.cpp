// SPDX-License-Identifier: MIT
// Starts Xvfb and the program, drives them with xdotool and reads them with ImageMagick's import.
#include "support/Desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// A child of ours must not outlive a test process that crashes or is killed by CTest's timeout.
void dieWithParent(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

// Numbers as xprop prints them: decimal, or hexadecimal with 0x.
unsigned long number(const QString& text)
{
    bool ok = false;
    const unsigned long value = text.trimmed().toULong(&ok, 0);
    if (!ok)
        fail(QStringLiteral("not a number: ") + text);
    return value;
}

bool inside(const std::vector<QRect>& rects, int x, int y)
{
    for (const QRect& r : rects)
        if (r.contains(x, y))
            return true;
    return false;
}

} // namespace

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

std::string nameOf(WindowManager wm)
{
    switch (wm) {
    case WindowManager::None: return "None";
    case WindowManager::Mutter: return "Mutter";
    case WindowManager::KWin: return "KWin";
    case WindowManager::Xfwm: return "Xfwm";
    }
    return "?";
}

void PrintTo(WindowManager wm, std::ostream* out) { *out << nameOf(wm); }

unsigned MotifHints::effectiveFunctions() const
{
    constexpr unsigned every = FunctionResize | FunctionMove | FunctionMinimize | FunctionMaximize | FunctionClose;
    if (!(flags & Functions))
        return every;
    return functions & FunctionAll ? every & ~functions : functions & every;
}

unsigned MotifHints::effectiveDecorations() const
{
    constexpr unsigned every = DecorationBorder | DecorationResizeHandle | DecorationTitle | DecorationMenu
        | DecorationMinimize | DecorationMaximize;
    if (!(flags & Decorations))
        return every;
    return decorations & DecorationAll ? every & ~decorations : decorations & every;
}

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
    server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server->start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"), geometry,
            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!server->waitForStarted(10000))
        fail(QStringLiteral("Xvfb does not start: ") + server->errorString());
    QByteArray told;
    const bool up = waitUntil(
        [&] {
            server->waitForReadyRead(50);
            told += server->readAllStandardOutput();
            return told.contains('\n') || server->state() == QProcess::NotRunning;
        },
        std::chrono::milliseconds(15000));
    bool number = false;
    const int n = told.trimmed().toInt(&number);
    if (!up || !number || server->state() != QProcess::Running)
        fail(QStringLiteral("Xvfb tells no display number"));
    server_ = std::move(server);
    display_ = QStringLiteral(":%1").arg(n);
    const QString root = tool(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--maxdepth"), QStringLiteral("0"), QStringLiteral("--name"),
            QStringLiteral(".*")});
    root_ = root.trimmed().toULong();
}

std::unique_ptr<QProcess> Desktop::startGroup(
    const QString& program, const QStringList& arguments, const QProcessEnvironment& env, const QString& log)
{
    auto group = std::make_unique<QProcess>();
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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_->path());
    const QString log = runtimeDir_->filePath(QStringLiteral("session-bus.log"));
    sessionBus_ = startGroup(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")}, env, log);
    const QRegularExpression address(QStringLiteral("^(unix:\\S+)$"), QRegularExpression::MultilineOption);
    const bool up = waitUntil([&] {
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

void Desktop::startWindowManager()
{
    // One session bus for the desktop, as a login gives one: the manager's services and the program share it,
    // and whatever it starts ends with it.
    startSessionBus();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("QT_")) || name.startsWith(QLatin1String("WAYLAND_"))
            || name.startsWith(QLatin1String("DBUS_")) || name.startsWith(QLatin1String("XDG_")))
            env.remove(name);
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_->path());
    // A desktop of its own: no settings of the machine's user, none written back.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtimeDir_->filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), runtimeDir_->filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    QString program;
    QStringList command;
    switch (wm_) {
    case WindowManager::None: return;
    case WindowManager::Mutter:
        program = QStringLiteral("mutter");
        command << QStringLiteral("--x11") << QStringLiteral("--replace") << QStringLiteral("--sm-disable");
        break;
    case WindowManager::KWin:
        // Compositing would only draw through a software OpenGL on two busy cores; frames and stacking stay.
        env.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program = QStringLiteral("kwin_x11");
        command << QStringLiteral("--replace");
        break;
    case WindowManager::Xfwm:
        program = QStringLiteral("xfwm4");
        command << QStringLiteral("--replace") << QStringLiteral("--compositor=off");
        break;
    }
    const QString log = runtimeDir_->filePath(QStringLiteral("window-manager.log"));
    windowManager_ = startGroup(program, command, env, log);
    // The manager has taken over once the root names its check window and that window carries its name.
    const bool managing = waitUntil(
        [&] {
            if (windowManager_->state() == QProcess::NotRunning)
                fail(QString::fromStdString(nameOf(wm_)) + QStringLiteral(" ends at start: ") + logTail(log));
            const std::optional<QStringList> check = property(0, QStringLiteral("_NET_SUPPORTING_WM_CHECK"));
            return check && !check->isEmpty()
                && property(number(check->front()), QStringLiteral("_NET_WM_NAME")).has_value();
        },
        std::chrono::milliseconds(60000));
    if (!managing)
        fail(QString::fromStdString(nameOf(wm_)) + QStringLiteral(" does not take over the screen: ") + logTail(log));
}

void Desktop::startWayland(bool withXWayland)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("WAYLAND_")))
            env.remove(name);
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_->path());
    // A plain background and no panel: nothing on the screen changes but the program's windows.
    const QString config = runtimeDir_->filePath(QStringLiteral("weston.ini"));
    QFile ini(config);
    if (!ini.open(QIODevice::WriteOnly)
        || ini.write("[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff203040\n"
                     "locking=false\n")
            < 0)
        fail(QStringLiteral("cannot write ") + config);
    ini.close();
    waylandSocket_ = QStringLiteral("blobrush-wayland");
    const QString log = runtimeDir_->filePath(QStringLiteral("weston.log"));
    QStringList arguments{QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
        QStringLiteral("--socket=") + waylandSocket_, QStringLiteral("--config=") + config,
        QStringLiteral("--width=%1").arg(screen_.width()), QStringLiteral("--height=%1").arg(screen_.height())};
    if (withXWayland)
        arguments << QStringLiteral("--xwayland");
    compositor_ = startGroup(QStringLiteral("weston"), arguments, env, log);
    const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    const bool ready = waitUntil(
        [&] {
            if (compositor_->state() == QProcess::NotRunning)
                fail(QStringLiteral("weston ends at start: ") + logTail(log));
            if (!QFile::exists(runtimeDir_->filePath(waylandSocket_)))
                return false;
            if (withXWayland) {
                QFile file(log);
                if (!file.open(QIODevice::ReadOnly))
                    return false;
                const QRegularExpressionMatch m = listening.match(QString::fromLocal8Bit(file.readAll()));
                if (!m.hasMatch())
                    return false;
                xwaylandDisplay_ = m.captured(1);
            }
            // Its output window, the only window on this server, must be up to take keys.
            const Run search = run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--maxdepth"),
                    QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral(".*")});
            return QString::fromLocal8Bit(search.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() > 1;
        },
        std::chrono::milliseconds(60000));
    if (!ready)
        fail(QStringLiteral("weston does not come up: ") + logTail(log));
    // Keys go to the window under the pointer on a server without a window manager: keep it over weston.
    tool(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(screen_.width() / 2), QString::number(screen_.height() / 2)});
}

Desktop::Run Desktop::run(const QString& program, const QStringList& arguments, const QString& display)
{
    QProcess process;
    dieWithParent(process);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.isEmpty() ? display_ : display);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        fail(program + QStringLiteral(" does not start: ") + process.errorString());
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        fail(program + QStringLiteral(" hangs: ") + arguments.join(QLatin1Char(' ')));
    }
    return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
        QString::fromLocal8Bit(process.readAllStandardError())};
}

QString Desktop::tool(const QString& program, const QStringList& arguments, const QString& display)
{
    const Run result = run(program, arguments, display);
    if (result.code != 0)
        fail(
            program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(" fails: ") + result.errors);
    return QString::fromLocal8Bit(result.output);
}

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
    program_->waitForFinished(0);
    return program_->state() != QProcess::NotRunning;
}

bool Desktop::waitForProgramEnd(std::chrono::milliseconds deadline)
{
    return program_ && program_->waitForFinished(static_cast<int>(deadline.count()));
}

bool Desktop::programEndedNormally() const
{
    return program_ && program_->state() == QProcess::NotRunning && program_->exitStatus() == QProcess::NormalExit
        && program_->exitCode() == 0;
}

void Desktop::stopProgram()
{
    if (program_ && program_->state() != QProcess::NotRunning) {
        program_->kill();
        program_->waitForFinished(10000);
    }
}

void Desktop::key(const QStringList& keys, int delayMs)
{
    tool(QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + keys);
}

void Desktop::type(const QString& text)
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
}

void Desktop::click(QPoint at, int button, int times)
{
    tool(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
            QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times), QStringLiteral("--delay"),
            QStringLiteral("20"), QString::number(button)});
}

QImage Desktop::screenshot()
{
    const Run result = run(QStringLiteral("import"),
        {QStringLiteral("-silent"), QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-depth"),
            QStringLiteral("8"), QStringLiteral("ppm:-")});
    QImage shot;
    if (result.code != 0 || !shot.loadFromData(result.output, "PPM"))
        fail(QStringLiteral("import cannot take a screenshot: ") + result.errors);
    return shot.convertToFormat(QImage::Format_RGB32);
}

std::vector<Window> Desktop::windows(const QString& name)
{
    const qint64 pid = programId();
    if (pid <= 0)
        return {};
    // The program's own windows, found by the process id that Qt puts on each; at any depth, since a window
    // manager reparents them into its frames. xdotool's search fails when it finds nothing; an empty answer is
    // an answer.
    const Run search = run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
            QString::number(pid), QStringLiteral("--name"), name});
    if (search.code != 0 && !search.output.isEmpty())
        fail(QStringLiteral("xdotool search fails: ") + search.errors);
    const QStringList ids = QString::fromLocal8Bit(search.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::vector<Window> found;
    for (const QString& id : ids) {
        if (id.toULong() == root_)
            continue;
        if (std::optional<Window> w = window(id.toULong()))
            found.push_back(*w);
    }
    return found;
}

std::optional<Window> Desktop::window(unsigned long id)
{
    // A window may close between the search and these questions; then it is simply no longer there.
    try {
        Window w;
        w.id = id;
        w.name = tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(id)});
        w.name.chop(1);
        // xwininfo, not xdotool: xdotool misplaces a window that a window manager has reparented.
        const QString info = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
        int x = 0, y = 0, width = 0, height = 0;
        for (const QString& line : info.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString value = line.section(QLatin1Char(':'), 1).trimmed();
            const QString key = line.section(QLatin1Char(':'), 0, 0).trimmed();
            if (key == QLatin1String("Absolute upper-left X"))
                x = value.toInt();
            else if (key == QLatin1String("Absolute upper-left Y"))
                y = value.toInt();
            else if (key == QLatin1String("Width"))
                width = value.toInt();
            else if (key == QLatin1String("Height"))
                height = value.toInt();
        }
        w.geometry = QRect(x, y, width, height);
        return w;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::vector<unsigned long> Desktop::programWindowsOn(const QString& display)
{
    const Run search = run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
            QString::number(programId()), QStringLiteral("--name"), QStringLiteral(".*")},
        display);
    std::vector<unsigned long> ids;
    for (const QString& id : QString::fromLocal8Bit(search.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        ids.push_back(id.toULong());
    return ids;
}

std::optional<QStringList> Desktop::property(unsigned long window, const QString& name, const QString& display)
{
    QStringList arguments{QStringLiteral("-notype")};
    if (window == 0)
        arguments << QStringLiteral("-root");
    else
        arguments << QStringLiteral("-id") << QString::number(window);
    arguments << name;
    const Run result = run(QStringLiteral("xprop"), arguments, display);
    const QString text = QString::fromLocal8Bit(result.output).trimmed();
    // "NAME = a, b", "NAME: window id # 0x1, 0x2", or "NAME:  not found." / "no such atom on any window."
    if (result.code != 0 || !text.startsWith(name))
        return std::nullopt;
    QString values = text.mid(name.size());
    if (values.startsWith(QLatin1String(" = ")))
        values = values.mid(3);
    else if (values.contains(QLatin1Char('#')))
        values = values.section(QLatin1Char('#'), 1).trimmed();
    else
        return std::nullopt;
    QStringList list;
    for (const QString& v : values.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << v.trimmed();
    return list;
}

std::optional<MotifHints> Desktop::motifHints(unsigned long window)
{
    const std::optional<QStringList> values = property(window, QStringLiteral("_MOTIF_WM_HINTS"));
    if (!values || values->size() < 3)
        return std::nullopt;
    return MotifHints{static_cast<unsigned>(number(values->at(0))), static_cast<unsigned>(number(values->at(1))),
        static_cast<unsigned>(number(values->at(2)))};
}

unsigned long Desktop::transientFor(unsigned long window, const QString& display)
{
    const std::optional<QStringList> values = property(window, QStringLiteral("WM_TRANSIENT_FOR"), display);
    return values && !values->isEmpty() ? number(values->front()) : 0;
}

std::optional<QMargins> Desktop::frameExtents(unsigned long window)
{
    const std::optional<QStringList> values = property(window, QStringLiteral("_NET_FRAME_EXTENTS"));
    if (!values || values->size() != 4)
        return std::nullopt;
    // Left, right, top, bottom.
    return QMargins(
        int(number(values->at(0))), int(number(values->at(2))), int(number(values->at(1))), int(number(values->at(3))));
}

std::optional<QRect> Desktop::frame(const Window& w)
{
    if (wm_ == WindowManager::None)
        return w.geometry;
    const std::optional<QMargins> extents = frameExtents(w.id);
    if (!extents)
        return std::nullopt;
    return w.geometry.marginsAdded(*extents);
}

std::vector<unsigned long> Desktop::stacking()
{
    std::vector<unsigned long> ids;
    if (const std::optional<QStringList> values = property(0, QStringLiteral("_NET_CLIENT_LIST_STACKING")))
        for (const QString& v : *values)
            ids.push_back(number(v));
    return ids;
}

bool Desktop::stackedAbove(unsigned long upper, unsigned long lower)
{
    const std::vector<unsigned long> order = stacking();
    const auto u = std::find(order.begin(), order.end(), upper);
    const auto l = std::find(order.begin(), order.end(), lower);
    return u != order.end() && l != order.end() && u > l;
}

std::optional<QPointF> Desktop::frameOffCentre(unsigned long id)
{
    std::optional<QPointF> off;
    waitUntil(
        [&] {
            const std::optional<Window> w = window(id);
            const std::optional<QRect> whole = w ? frame(*w) : std::nullopt;
            if (!whole)
                return false;
            off = QPointF(whole->x() + whole->width() / 2.0, whole->y() + whole->height() / 2.0)
                - QPointF(screen_.width() / 2.0, screen_.height() / 2.0);
            return std::abs(off->x()) <= 2 && std::abs(off->y()) <= 2;
        },
        std::chrono::milliseconds(8000));
    return off;
}

void Desktop::expectFrameCentred(unsigned long id, const std::string& what)
{
    const std::optional<QPointF> off = frameOffCentre(id);
    if (!off) {
        ADD_FAILURE() << nameOf(wm_) << " never reports the frame of the " << what;
        return;
    }
    QRect whole;
    if (const std::optional<Window> now = window(id))
        whole = frame(*now).value_or(QRect());
    const std::string where = "; the frame is " + std::to_string(whole.width()) + "x" + std::to_string(whole.height())
        + " at " + std::to_string(whole.x()) + "," + std::to_string(whole.y());
    EXPECT_LE(std::abs(off->x()), 2.0) << "the " << what << "'s frame centre lies " << off->x()
                                       << " px right of the screen's (negative: left)" << where;
    EXPECT_LE(std::abs(off->y()), 2.0) << "the " << what << "'s frame centre lies " << off->y()
                                       << " px below the screen's (negative: above)" << where;
}

std::optional<Window> Desktop::waitForWindow(const QString& name, std::chrono::milliseconds deadline)
{
    std::optional<Window> found;
    waitUntil(
        [&] {
            const std::vector<Window> all = windows(name);
            if (!all.empty())
                found = all.front();
            return found.has_value() || !programRunning();
        },
        deadline);
    return found;
}

bool Desktop::viewable(unsigned long window)
{
    const Run info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    return info.code == 0 && info.output.contains("Map State: IsViewable");
}

void Desktop::minimize(unsigned long window)
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(window)});
}

void Desktop::activate(unsigned long window)
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(window)});
}

void Desktop::focus(unsigned long window)
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QString::number(window)});
}

unsigned long Desktop::focusWindow()
{
    const Run result = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
    return result.code == 0 ? result.output.trimmed().toULong() : 0;
}

std::optional<QPoint> Desktop::closeButton(const Window& w)
{
    const std::optional<QMargins> extents = frameExtents(w.id);
    if (!extents)
        return std::nullopt;
    const QRect whole = w.geometry.marginsAdded(*extents);
    const int title = std::max(extents->top(), 1);
    return QPoint(whole.right() - extents->right() - title / 2 - 2, whole.top() + title / 2);
}

void Desktop::closeByManager(unsigned long window)
{
    tool(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-c"), QStringLiteral("0x%1").arg(window, 0, 16)});
}

void Desktop::destroyWindow(unsigned long window)
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowclose"), QString::number(window)});
}

void PrintTo(const Rgb& c, std::ostream* out) { *out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

Rgb rgbAt(const QImage& shot, QPoint at)
{
    const QRgb c = shot.pixel(at);
    return Rgb{qRed(c), qGreen(c), qBlue(c)};
}

bool sameInside(const QImage& a, const QImage& b, QRect area, const std::vector<QRect>& excluded)
{
    area &= a.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (rowA[x] != rowB[x] && !inside(excluded, x, y))
                return false;
    }
    return true;
}

bool isBluish(Rgb c) { return c.b > 60 && c.b > c.r + 40 && c.b > c.g + 40; }
bool isReddish(Rgb c) { return c.r > 60 && c.r > c.g + 40 && c.r > c.b + 40; }

Game::Game(Desktop& desktop, int scale)
    : desktop_(desktop)
    , scale_(scale)
{
}

Window Game::launch(const QStringList& environment)
{
    desktop_.startProgram(
        (scale_ == 1 ? QStringList{} : QStringList{QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale_)}) + environment);
    std::optional<Window> first;
    const bool shown = waitUntil([&] {
        if (!desktop_.programRunning())
            fail(QStringLiteral("the program ended before showing a window"));
        const std::vector<Window> all = desktop_.windows();
        if (!all.empty())
            first = all.front();
        return first.has_value();
    });
    if (!shown)
        fail(QStringLiteral("the program shows no window"));
    return *first;
}

void Game::closeSplash()
{
    desktop_.key({QStringLiteral("Return")});
    // The main window is the one as wide as its client area; its height adds the menu bar.
    const bool shown = waitUntil([&] {
        for (const Window& w : desktop_.windows(QStringLiteral("^Blobrush$")))
            if (w.geometry.width() == kClientWidth * scale_) {
                main_ = w;
                return true;
            }
        return false;
    });
    if (!shown)
        fail(QStringLiteral("Enter on the splash window brings up no main window"));
    menuBar_ = main_.geometry.height() - kClientHeight * scale_;
    if (menuBar_ <= 0)
        fail(QStringLiteral("the main window is %1 high, too low for its client area").arg(main_.geometry.height()));
    // Its first paint is complete once Player 1's ball shows at its start place. A window manager frames the
    // window after it maps, and the program may move it then: its place is read afresh until the ball shows.
    if (!waitUntil([&] {
            refreshMainWindow();
            return ballAt(desktop_.screenshot(), isBluish) == kPlayer1Start;
        }))
        fail(QStringLiteral("the main window does not show Player 1's ball at its start place"));
}

void Game::closeSplashSeenOnScreen()
{
    desktop_.key({QStringLiteral("Return")});
    const QSize client = QSize(kClientWidth, kClientHeight) * scale_;
    const Rgb green{0, 128, 0};
    const bool shown = waitUntil([&] {
        const QImage shot = desktop_.screenshot();
        QRect block;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (rgbAt(shot, QPoint(x, y)) == green)
                    block |= QRect(x, y, 1, 1);
        if (block.size() != client)
            return false;
        main_ = Window{0, QStringLiteral("Blobrush"), block};
        menuBar_ = 0;
        return ballAt(shot, isBluish) == kPlayer1Start;
    });
    if (!shown)
        fail(QStringLiteral("Enter on the splash window brings up no main window with the start position"));
}

void Game::launchPastSplash(const QStringList& environment)
{
    launch(environment);
    closeSplash();
}

void Game::choose(const QString& menu, const QString& item)
{
    desktop_.key({menu});
    if (!waitUntil([&] { return !windowsOverMain().empty(); }))
        fail(menu + QStringLiteral(" opens no menu"));
    desktop_.key({item});
}

void Game::chooseSmallField()
{
    choose(QStringLiteral("alt+g"), QStringLiteral("o"));
    if (!desktop_.waitForWindow(QStringLiteral("^Options$")))
        fail(QStringLiteral("Game > Options shows no Options dialog"));
    desktop_.key({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                     QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Return")},
        100);
    if (!waitUntil([&] { return desktop_.windows(QStringLiteral("^Options$")).empty(); }))
        fail(QStringLiteral("Enter does not close the Options dialog"));
    if (!waitUntil([&] {
            refreshMainWindow();
            return measuredField(desktop_.screenshot()) == kSmallField;
        }))
        fail(QStringLiteral("the field does not become small"));
}

std::optional<QPoint> Game::player1OnSmallField()
{
    const QPoint corner = innerOnScreen(QPoint(kSmallField.width() - 4, kSmallField.height() - 4));
    const QImage shot = desktop_.screenshot();
    std::vector<QRect> outside{QRect(QPoint(corner.x(), 0), QPoint(shot.width(), shot.height())),
        QRect(QPoint(0, corner.y()), QPoint(shot.width(), shot.height()))};
    for (const QRect& r : windowsOverMain())
        outside.push_back(r);
    return ballAt(shot, isBluish, outside);
}

std::optional<QPoint> Game::uncoveredPointOfMain()
{
    const QRect main = main_.geometry.adjusted(0, menuBar_, 0, 0);
    std::vector<QRect> others;
    for (const Window& w : desktop_.windows())
        if (w.id != main_.id)
            others.push_back(desktop_.frame(w).value_or(w.geometry));
    const int inset = 12;
    for (const QPoint p : {main.topLeft() + QPoint(inset, inset), main.bottomLeft() + QPoint(inset, -inset),
             main.topRight() + QPoint(-inset, inset), main.bottomRight() + QPoint(-inset, -inset)})
        if (std::none_of(others.begin(), others.end(), [&](const QRect& r) { return r.contains(p); }))
            return p;
    return std::nullopt;
}

bool Game::startPlaying()
{
    desktop_.key({QStringLiteral("p")});
    return waitUntilMoving();
}

Window Game::refreshMainWindow()
{
    if (std::optional<Window> w = desktop_.window(main_.id))
        main_ = *w;
    return main_;
}

QPoint Game::onScreen(QPoint client) const { return main_.geometry.topLeft() + QPoint(0, menuBar_) + client * scale_; }

QPoint Game::innerOnScreen(QPoint inner) const { return onScreen(kInner + inner); }

QRect Game::fieldOnScreen() const { return QRect(innerOnScreen(QPoint(0, 0)), (kField - QSize(4, 4)) * scale_); }

Rgb Game::innerPixel(const QImage& shot, QPoint inner) const { return rgbAt(shot, innerOnScreen(inner)); }

std::vector<QRect> Game::windowsOverMain()
{
    std::vector<QRect> rects;
    for (const Window& w : desktop_.windows())
        if (w.id != main_.id)
            rects.push_back(w.geometry);
    return rects;
}

std::optional<QPoint> Game::ballAt(const QImage& shot, bool (*hue)(Rgb), const std::vector<QRect>& excluded) const
{
    const QRect field = fieldOnScreen() & shot.rect();
    QRect box;
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x)
            if (hue(rgbAt(shot, QPoint(x, y))) && !inside(excluded, x, y))
                box |= QRect(x, y, 1, 1);
    // A screenshot taken while the program repaints may hold parts of the old and the new place.
    if (box.size() != QSize(32, 32) * scale_)
        return std::nullopt;
    return (box.topLeft() - innerOnScreen(QPoint(0, 0))) / scale_;
}

std::optional<QPoint> Game::player1()
{
    std::optional<QPoint> place;
    waitUntil([&] {
        place = ballAt(desktop_.screenshot(), isBluish, windowsOverMain());
        return place.has_value();
    });
    return place;
}

bool Game::fieldStill(std::chrono::milliseconds span)
{
    const std::vector<QRect> over = windowsOverMain();
    const QImage first = desktop_.screenshot();
    const auto start = Clock::now();
    int later = 0;
    while (later < 2 || Clock::now() - start < span) {
        if (!sameInside(first, desktop_.screenshot(), fieldOnScreen(), over))
            return false;
        ++later;
    }
    return true;
}

bool Game::waitUntilStill(std::chrono::milliseconds deadline)
{
    return waitUntil([&] { return fieldStill(std::chrono::milliseconds(600)); }, deadline);
}

bool Game::waitUntilMoving(std::chrono::milliseconds deadline)
{
    const std::vector<QRect> over = windowsOverMain();
    QImage before = desktop_.screenshot();
    return waitUntil(
        [&] {
            const QImage now = desktop_.screenshot();
            const bool moved = !sameInside(before, now, fieldOnScreen(), over);
            before = now;
            return moved;
        },
        deadline);
}

QSize Game::measuredField(const QImage& shot) const
{
    const Rgb green{0, 128, 0};
    const QPoint corner = onScreen(QPoint(8, 8));
    // Measured along a row and a column 100 pixels into the field, clear of its corners.
    const int probe = 100 * scale_;
    int width = 0;
    while (corner.x() + width < shot.width() && rgbAt(shot, corner + QPoint(width, probe)) != green)
        ++width;
    int height = 0;
    while (corner.y() + height < shot.height() && rgbAt(shot, corner + QPoint(probe, height)) != green)
        ++height;
    return QSize(width, height) / scale_;
}

std::vector<QPoint> Game::menuCaptions(const QImage& shot) const
{
    const QRect bar(main_.geometry.topLeft(), QSize(main_.geometry.width(), menuBar_));
    auto dark = [&](int x) {
        for (int y = bar.top(); y <= bar.bottom(); ++y) {
            const Rgb c = rgbAt(shot, QPoint(x, y));
            if (c.r < 80 && c.g < 80 && c.b < 80)
                return true;
        }
        return false;
    };
    // Letters of one caption stand a pixel or two apart; captions stand much further apart.
    const int gap = 6 * scale_;
    std::vector<QPoint> centres;
    int first = -1, last = -1;
    for (int x = bar.left(); x <= bar.right() + gap + 1; ++x) {
        const bool ink = x <= bar.right() && dark(x);
        if (ink) {
            if (first < 0)
                first = x;
            last = x;
        } else if (first >= 0 && x - last > gap) {
            centres.emplace_back((first + last) / 2, bar.center().y());
            first = -1;
        }
    }
    return centres;
}

} // namespace e2e
