// SPDX-License-Identifier: MIT
// End to end in a Wayland session: weston runs inside the private X server, so keys typed there reach its clients
// and screenshots show its output. With XWayland the program runs as an X11 client of it by its own choice;
// without any X display it runs as a native Wayland client. Either way it plays, its Options dialog belongs to the
// main window and stays above it, and Exit ends it normally.
#include "support/desktop/Game.h"
#include "support/desktop/WaylandLog.h"
#include "wayland/e2e/Kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;
using e2e::holdsKeyboard;
using e2e::toplevelTitled;
using namespace wayland;

namespace {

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
