// Starts Xvfb and the program, drives them with xdotool and reads them with ImageMagick's import.
#include "support/Desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// A child of ours must not outlive a test process that crashes or is killed by CTest's timeout.
void dieWithParent(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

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

Desktop::Desktop(QSize screen)
    : screen_(screen)
    , argv_{const_cast<char*>("e2e"), nullptr}
{
    // QProcess wants an application object; the tests themselves have no window of their own.
    if (!QCoreApplication::instance())
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    runtimeDir_ = std::make_unique<QTemporaryDir>();
    startServer();
}

Desktop::~Desktop()
{
    stopProgram();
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
    for (int n = 90; n < 190; ++n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        auto server = std::make_unique<QProcess>();
        dieWithParent(*server);
        server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server->setStandardOutputFile(QProcess::nullDevice());
        server->start(QStringLiteral("Xvfb"),
            {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"), geometry,
                QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!server->waitForStarted(10000))
            fail(QStringLiteral("Xvfb does not start: ") + server->errorString());
        // Another test binary may have taken the same number a moment ago; then its lock makes ours quit.
        const bool up = waitUntil([&] { return QFile::exists(socket) || server->state() == QProcess::NotRunning; },
            std::chrono::milliseconds(15000));
        if (up && server->state() == QProcess::Running) {
            server_ = std::move(server);
            display_ = QStringLiteral(":%1").arg(n);
            const QString root = tool(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--maxdepth"), QStringLiteral("0"), QStringLiteral("--name"),
                    QStringLiteral(".*")});
            root_ = root.trimmed().toULong();
            return;
        }
        server->kill();
        server->waitForFinished(5000);
    }
    fail(QStringLiteral("no free display number for Xvfb"));
}

Desktop::Run Desktop::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    dieWithParent(process);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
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

QString Desktop::tool(const QString& program, const QStringList& arguments)
{
    const Run result = run(program, arguments);
    if (result.code != 0)
        fail(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(" fails: ")
            + result.errors);
    return QString::fromLocal8Bit(result.output);
}

void Desktop::startProgram(const QStringList& environment)
{
    stopProgram();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Whatever the calling shell sets for Qt's scaling or platform must not leak into the program.
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("QT_")) || name == QLatin1String("WAYLAND_DISPLAY"))
            env.remove(name);
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_->path());
    for (const QString& entry : environment) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    program_ = std::make_unique<QProcess>();
    dieWithParent(*program_);
    program_->setProcessEnvironment(env);
    program_->setProcessChannelMode(QProcess::ForwardedChannels);
    program_->start(QStringLiteral(BLOBRUSH_EXE), {});
    if (!program_->waitForStarted(10000))
        fail(QStringLiteral("the program does not start: ") + program_->errorString());
}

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

void Desktop::click(QPoint at)
{
    tool(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
            QStringLiteral("click"), QStringLiteral("1")});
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
    // xdotool's search fails when it finds nothing; an empty answer is an answer.
    const Run search = run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--maxdepth"), QStringLiteral("1"),
            QStringLiteral("--name"), name});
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
        const QString shell = tool(QStringLiteral("xdotool"),
            {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(id)});
        int x = 0, y = 0, width = 0, height = 0;
        for (const QString& line : shell.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString value = line.section(QLatin1Char('='), 1);
            if (line.startsWith(QLatin1String("X=")))
                x = value.toInt();
            else if (line.startsWith(QLatin1String("Y=")))
                y = value.toInt();
            else if (line.startsWith(QLatin1String("WIDTH=")))
                width = value.toInt();
            else if (line.startsWith(QLatin1String("HEIGHT=")))
                height = value.toInt();
        }
        w.geometry = QRect(x, y, width, height);
        return w;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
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

Window Game::launch()
{
    desktop_.startProgram(
        scale_ == 1 ? QStringList{} : QStringList{QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale_)});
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
    // Its first paint is complete once Player 1's ball shows at its start place.
    if (!waitUntil([&] { return ballAt(desktop_.screenshot(), isBluish) == kPlayer1Start; }))
        fail(QStringLiteral("the main window does not show Player 1's ball at its start place"));
}

void Game::launchPastSplash()
{
    launch();
    closeSplash();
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

QPoint Game::onScreen(QPoint client) const
{
    return main_.geometry.topLeft() + QPoint(0, menuBar_) + client * scale_;
}

QPoint Game::innerOnScreen(QPoint inner) const { return onScreen(kInner + inner); }

QRect Game::fieldOnScreen() const
{
    return QRect(innerOnScreen(QPoint(0, 0)), (kField - QSize(4, 4)) * scale_);
}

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
