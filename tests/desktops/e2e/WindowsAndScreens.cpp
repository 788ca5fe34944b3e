// SPDX-License-Identifier: MIT
// End to end: windows destroyed from outside and screens smaller than the main window.
#include "support/desktop/Game.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;

namespace {

// With its main window destroyed by another client the program has nothing left to show
// and ends, instead of running on with no window.
TEST(WindowsDestroyedFromOutside, TheMainWindowEndsTheProgram)
{
    Desktop desktop;
    Game game(desktop);
    game.launchPastSplash();
    ASSERT_TRUE(game.startPlaying());

    desktop.destroyWindow(game.mainWindow().id);
    ASSERT_TRUE(desktop.waitForProgramEnd()) << "the program runs on without its main window";
    EXPECT_TRUE(desktop.programEndedNormally());
}

// A modal window destroyed from outside ends its loop as if closed: the game takes keys
// again, and the box opens anew from the menu.
TEST(WindowsDestroyedFromOutside, AModalWindowEndsItsLoopAsIfClosed)
{
    Desktop desktop;
    Game game(desktop);
    game.launchPastSplash();

    desktop.key({QStringLiteral("alt+h"), QStringLiteral("a")}, 150);
    std::vector<e2e::Window> about;
    ASSERT_TRUE(e2e::waitUntil([&] {
        about = desktop.windows(QStringLiteral("^About Blobrush$"));
        return !about.empty();
    })) << "Help > About shows no About box";

    desktop.destroyWindow(about.front().id);
    ASSERT_TRUE(e2e::waitUntil([&] { return game.windowsOverMain().empty(); })) << "something stays open";
    ASSERT_TRUE(desktop.programRunning());

    // Keys reach the game again: p starts it.
    EXPECT_TRUE(game.startPlaying()) << "the game takes no keys after the box was destroyed";
    desktop.key({QStringLiteral("p")});
    ASSERT_TRUE(game.waitUntilStill());

    desktop.key({QStringLiteral("alt+h"), QStringLiteral("a")}, 150);
    ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.windows(QStringLiteral("^About Blobrush$")).empty(); }))
        << "the About box does not open again";
    desktop.key({QStringLiteral("Return")});
    EXPECT_TRUE(e2e::waitUntil([&] { return desktop.windows(QStringLiteral("^About Blobrush$")).empty(); }))
        << "Return does not close the About box opened again";
}

class SmallScreen : public ::testing::TestWithParam<e2e::WindowManager> { };

// On a screen smaller than the main window, its title bar and menu bar stay on the
// screen: the frame's top-left corner is the screen's.
TEST_P(SmallScreen, MainWindowStartsAtTheTopLeftCorner)
{
    Desktop desktop(QSize(640, 480), GetParam());
    Game game(desktop);
    game.launch();
    desktop.key({QStringLiteral("Return")});
    std::optional<QRect> frame;
    ASSERT_TRUE(e2e::waitUntil([&] {
        for (const e2e::Window& w : desktop.windows(QStringLiteral("^Blobrush$")))
            if (w.geometry.width() == Game::kClientWidth && (frame = desktop.frame(w))
                && frame->topLeft() == QPoint(0, 0))
                return true;
        return false;
    })) << "the main window's frame does not start at the screen's top-left corner"
        << (frame ? QStringLiteral(" but at %1,%2").arg(frame->x()).arg(frame->y()).toStdString() : std::string());
}

INSTANTIATE_TEST_SUITE_P(Desktops, SmallScreen, ::testing::Values(e2e::WindowManager::None, e2e::WindowManager::Mutter),
    [](const ::testing::TestParamInfo<e2e::WindowManager>& test) { return e2e::nameOf(test.param); });

} // namespace
