// SPDX-License-Identifier: MIT
// End to end in a Wayland session: weston runs inside the private X server, so keys typed there reach its clients
// and screenshots show its output. With XWayland the program runs as an X11 client of it by its own choice;
// without any X display it runs as a native Wayland client. Either way it plays, its Options dialog belongs to the
// main window and stays above it, and Exit ends it normally.
#include "support/Game.h"
#include "support/WaylandLog.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;
using e2e::holdsKeyboard;
using e2e::Rgb;
using e2e::toplevelTitled;

namespace {

struct Session {
    const char* name;
    bool withXWayland;
};

void PrintTo(const Session& s, std::ostream* out) { *out << s.name; }

// The pixels in which two screenshots differ.
std::vector<QPoint> differences(const QImage& a, const QImage& b)
{
    std::vector<QPoint> found;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                found.emplace_back(x, y);
    return found;
}

// How many of `points` show in `shot` what they showed in `was`.
std::size_t unchanged(const std::vector<QPoint>& points, const QImage& shot, const QImage& was)
{
    return std::count_if(points.begin(), points.end(), [&](QPoint p) { return shot.pixel(p) == was.pixel(p); });
}

// A screenshot taken once the screen has stopped changing: alike for a quarter of a second, several of weston's
// frames, so that a window still fading in or out shows as change.
QImage settled(Desktop& desktop)
{
    QImage last = desktop.screenshot();
    auto since = std::chrono::steady_clock::now();
    e2e::waitUntil([&] {
        QImage now = desktop.screenshot();
        if (now != last) {
            last = std::move(now);
            since = std::chrono::steady_clock::now();
            return false;
        }
        return std::chrono::steady_clock::now() - since >= 250ms;
    });
    return last;
}

// A point inside a 6 x 6 block of the Options dialog's green margin among the pixels in which `shot` differs from
// `before`, if one shows.
std::optional<QPoint> greenMargin(const QImage& before, const QImage& shot)
{
    const Rgb green{0, 128, 0};
    for (const QPoint p : differences(before, shot)) {
        if (!shot.rect().contains(QRect(p, QSize(6, 6))))
            continue;
        bool allGreen = true;
        for (int dy = 0; dy < 6 && allGreen; ++dy)
            for (int dx = 0; dx < 6 && allGreen; ++dx)
                allGreen = e2e::rgbAt(shot, p + QPoint(dx, dy)) == green;
        if (allGreen)
            return p + QPoint(3, 3);
    }
    return std::nullopt;
}

// The program's window titled `title` on XWayland's display, 0 if there is none.
unsigned long onXWayland(Desktop& desktop, const QString& title)
{
    const QString display = desktop.xwaylandDisplay();
    for (const unsigned long id : desktop.programWindowsOn(display)) {
        const std::optional<QStringList> name = desktop.property(id, QStringLiteral("WM_NAME"), display);
        if (name && !name->isEmpty() && name->front() == QLatin1Char('"') + title + QLatin1Char('"'))
            return id;
    }
    return 0;
}

// The program's peak resident memory in kB, from the kernel's account.
long peakMemoryKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// Opens the Game menu with Alt+G. On XWayland the screen shows it. Natively the screen changes as soon as the menu
// bar marks "Game", before weston places the menu, so the program's log tells. Weston refuses a menu asked for with a
// key press older than the last key event, and dismisses it at once: on a busy machine the program may answer G only
// after Alt is released. A player then presses Alt+G again; so does the test, on that refusal alone.
bool openGameMenu(Desktop& desktop, const Session& session, const QImage& before)
{
    if (session.withXWayland) {
        desktop.key({QStringLiteral("alt+g")});
        return e2e::waitUntil([&] { return desktop.screenshot() != before; });
    }
    for (int refused = 0; refused < 3; ++refused) {
        const int asked = e2e::popupsAsked(desktop.programErrors());
        desktop.key({QStringLiteral("alt+g")});
        e2e::Popup popup = e2e::Popup::None;
        const bool answered = e2e::waitUntil([&] {
            const QString log = desktop.programErrors();
            popup = e2e::popupsAsked(log) > asked ? e2e::lastPopup(log) : e2e::Popup::None;
            return popup == e2e::Popup::Shown || popup == e2e::Popup::Dismissed;
        });
        if (!answered || popup == e2e::Popup::Shown)
            return answered;
        std::cout << "weston refused the Game menu: Alt+G again\n";
    }
    return false;
}

class OnWayland : public ::testing::TestWithParam<Session> { };

TEST_P(OnWayland, PlaysAndKeepsTheOptionsDialogAboveTheMainWindowUntilExit)
{
    const Session session = GetParam();
    Desktop desktop;
    desktop.startWayland(session.withXWayland);
    Game game(desktop);
    const QImage empty = settled(desktop);

    // The player has chosen no platform: nothing but the session's own variables.
    desktop.startProgram({QStringLiteral("WAYLAND_DEBUG=1")}, true);
    auto hasXWindow
        = [&] { return session.withXWayland && !desktop.programWindowsOn(desktop.xwaylandDisplay()).empty(); };
    auto hasWaylandWindow = [&] { return desktop.programErrors().contains(QLatin1String("xdg_toplevel")); };
    ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.programRunning() || hasXWindow() || hasWaylandWindow(); }))
        << "the program shows no window";
    ASSERT_TRUE(desktop.programRunning()) << desktop.programErrors().right(2000).toStdString();
    if (session.withXWayland) {
        EXPECT_TRUE(hasXWindow()) << "the program shows no X window on XWayland's display "
                                  << desktop.xwaylandDisplay().toStdString();
        EXPECT_FALSE(hasWaylandWindow())
            << "with an X display at hand the program still made itself a native Wayland client";
    } else {
        EXPECT_TRUE(hasWaylandWindow()) << "the program shows no Wayland window";
    }
    ASSERT_TRUE(e2e::waitUntil([&] { return settled(desktop) != empty; })) << "the splash window does not show";
    // Weston gives a window the keyboard a moment after it shows or is clicked, and the main window its keyboard back
    // only once a closed dialog has faded out: keys typed before then reach no window. Natively the log tells which
    // surface holds the keyboard; on XWayland its X focus does.
    auto keyboardTo = [&](const QString& title) {
        if (session.withXWayland)
            return desktop.focusWindow(desktop.xwaylandDisplay()) == onXWayland(desktop, title);
        return holdsKeyboard(desktop.programErrors(), title);
    };
    ASSERT_TRUE(e2e::waitUntil([&] { return keyboardTo(QStringLiteral(" ")); }))
        << "the splash window gets no keyboard";

    game.closeSplashSeenOnScreen();
    ASSERT_TRUE(e2e::waitUntil([&] { return keyboardTo(QStringLiteral("Blobrush")); }))
        << "the main window gets no keyboard once the splash has closed";
    ASSERT_TRUE(game.startPlaying()) << "p does not start the game";
    desktop.key({QStringLiteral("Right")});
    std::optional<QPoint> turned;
    EXPECT_TRUE(e2e::waitUntil([&] {
        turned = game.player1();
        return turned && turned->x() > Game::kPlayer1Start.x();
    })) << "the Right arrow does not steer Player 1";
    desktop.key({QStringLiteral("p")});
    ASSERT_TRUE(game.waitUntilStill()) << "p does not pause the game";

    // Game > Options, by keys.
    const QImage before = settled(desktop);
    ASSERT_TRUE(openGameMenu(desktop, session, before)) << "alt+g opens no menu";
    desktop.key({QStringLiteral("o")});
    if (session.withXWayland)
        ASSERT_TRUE(e2e::waitUntil([&] { return onXWayland(desktop, QStringLiteral("Options")) != 0; }))
            << "Game > Options shows no Options dialog";
    else
        ASSERT_TRUE(e2e::waitUntil([&] {
            return !toplevelTitled(desktop.programErrors(), QStringLiteral("Options")).isEmpty();
        })) << "Game > Options shows no Options dialog";
    // The window may be named before it is drawn, and the screen may still show the menu: wait for the dialog itself.
    QImage withDialog;
    std::optional<QPoint> margin;
    ASSERT_TRUE(e2e::waitUntil([&] {
        withDialog = settled(desktop);
        margin = greenMargin(before, withDialog);
        return margin.has_value();
    })) << "no green margin of the Options dialog shows";

    // The dialog belongs to the main window.
    if (session.withXWayland) {
        const unsigned long main = onXWayland(desktop, QStringLiteral("Blobrush"));
        const unsigned long options = onXWayland(desktop, QStringLiteral("Options"));
        EXPECT_EQ(desktop.transientFor(options, desktop.xwaylandDisplay()), main)
            << "the Options dialog's WM_TRANSIENT_FOR does not name the main window";
    } else {
        const QString log = desktop.programErrors();
        const QString main = toplevelTitled(log, QStringLiteral("Blobrush"));
        const QString options = toplevelTitled(log, QStringLiteral("Options"));
        ASSERT_FALSE(main.isEmpty()) << "no toplevel is titled Blobrush";
        EXPECT_TRUE(log.contains(options + QStringLiteral(".set_parent(") + main + QLatin1Char(')')))
            << "the Options dialog " << options.toStdString() << " is not given the main window " << main.toStdString()
            << " as its parent";
    }

    // Where the dialog covers the paused field, a click on the main window beside it must not bury it.
    const QRect field = game.fieldOnScreen();
    std::vector<QPoint> covered;
    for (const QPoint p : differences(before, withDialog))
        if (field.contains(p))
            covered.push_back(p);
    ASSERT_FALSE(covered.empty()) << "the Options dialog does not cover the field: stacking cannot be told";
    std::optional<QPoint> beside;
    for (const QPoint corner : {field.topLeft() + QPoint(12, 12), field.topRight() + QPoint(-12, 12),
             field.bottomLeft() + QPoint(12, -12), field.bottomRight() + QPoint(-12, -12)})
        if (!beside && std::none_of(covered.begin(), covered.end(), [&](QPoint p) {
                return std::abs(p.x() - corner.x()) <= 12 && std::abs(p.y() - corner.y()) <= 12;
            }))
            beside = corner;
    ASSERT_TRUE(beside) << "the Options dialog covers every corner of the field";
    desktop.click(*beside);
    EXPECT_FALSE(
        e2e::waitUntil([&] { return unchanged(covered, desktop.screenshot(), before) > covered.size() / 2; }, 3s))
        << "a click on the main window brought it above the Options dialog";

    // Back to the dialog by a click on its own green margin, where nothing reacts; Enter presses OK.
    desktop.click(*margin);
    ASSERT_TRUE(e2e::waitUntil([&] { return keyboardTo(QStringLiteral("Options")); }))
        << "a click on the Options dialog does not give it the keyboard";
    desktop.key({QStringLiteral("Return")});
    // Weston draws the pointer into its output: a few pixels under it may differ.
    ASSERT_TRUE(e2e::waitUntil([&] {
        return unchanged(covered, desktop.screenshot(), before) >= covered.size() * 98 / 100;
    })) << "Enter does not close the Options dialog";

    const long peak = peakMemoryKb(desktop.programId());
    RecordProperty("peak_memory_kb", std::to_string(peak));
    std::cout << session.name << ": peak resident memory " << peak << " kB\n";

    ASSERT_TRUE(e2e::waitUntil([&] { return keyboardTo(QStringLiteral("Blobrush")); }))
        << "the main window does not get the keyboard back once the Options dialog has closed";
    const QImage closed = settled(desktop);
    ASSERT_TRUE(openGameMenu(desktop, session, closed)) << "alt+g opens no menu";
    desktop.key({QStringLiteral("e")});
    ASSERT_TRUE(desktop.waitForProgramEnd()) << "Game > Exit does not end the program";
    EXPECT_TRUE(desktop.programEndedNormally());
}

INSTANTIATE_TEST_SUITE_P(Sessions, OnWayland,
    ::testing::Values(Session{"WithXWayland", true}, Session{"WithoutXDisplay", false}),
    [](const ::testing::TestParamInfo<Session>& test) { return std::string(test.param.name); });

} // namespace
