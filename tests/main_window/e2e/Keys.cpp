// SPDX-License-Identifier: MIT
// End to end under each window manager, with real key presses on the main window and its dialogs: Alt with a letter
// is a menu key, Alt with an arrow still steers, the About box's memo keeps Return, and the keys the Options dialog's
// controls do not use stay in the dialog.
#include "support/desktop/Game.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;
using e2e::WindowManager;

namespace {

class MainWindowKeys : public ::testing::TestWithParam<WindowManager> { };

// Alt with a letter is a menu key: Alt+p neither starts the game nor opens a menu, and Alt+d does not steer; Alt
// with an arrow steers as the arrow does. The About box's memo keeps Return, and OK takes it.
TEST_P(MainWindowKeys, AltLettersTypeNothingAltArrowsSteerAndTheMemoKeepsReturn)
{
    Desktop desktop(QSize(1024, 768), GetParam());
    Game game(desktop);
    game.launchPastSplash();

    // The screen settles first: a compositing manager may still be drawing the window in.
    ASSERT_TRUE(game.waitUntilStill()) << "the game runs after the splash";
    desktop.key({QStringLiteral("alt+p")});
    EXPECT_TRUE(game.fieldStill()) << "Alt+p started the game";
    EXPECT_TRUE(game.windowsOverMain().empty()) << "Alt+p opened a menu";

    // Both balls head up at the start; Alt+Left turns Player 1 left (and the wall soon turns it right), Alt+d leaves
    // Player 2 going up and down its column.
    const auto start = game.ballsDrawn();
    ASSERT_TRUE(start) << "both balls should show whole";
    desktop.key({QStringLiteral("alt+Left"), QStringLiteral("alt+d")}, 80);
    ASSERT_TRUE(game.startPlaying()) << "p does not start the game";
    ASSERT_TRUE(game.stopPlaying()) << "p does not stop the game";
    const auto moved = game.ballsDrawn();
    ASSERT_TRUE(moved) << "both balls should show whole";
    // Turned sideways, Player 1 keeps its row whichever wall it met; Player 2 keeps its column.
    EXPECT_EQ(moved->player1.y(), start->player1.y()) << "Alt+Left did not turn Player 1";
    EXPECT_NE(moved->player1.x(), start->player1.x()) << "Alt+Left did not turn Player 1";
    EXPECT_EQ(moved->player2.x(), start->player2.x()) << "Alt+d steered Player 2";

    // Help, About: OK holds the focus; Tab goes on to the memo.
    desktop.key({QStringLiteral("alt+h"), QStringLiteral("a")}, 150);
    const std::optional<e2e::Window> about = desktop.waitForWindow(QStringLiteral("^About Blobrush$"));
    ASSERT_TRUE(about) << "the About box does not open";
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.focusWindow() == about->id; }))
        << "the About box does not get the keyboard: " << desktop.keyboardReport();
    desktop.key({QStringLiteral("Tab"), QStringLiteral("Return")}, 80);
    EXPECT_FALSE(e2e::waitUntil([&] { return desktop.windows(QStringLiteral("^About Blobrush$")).empty(); }, 1500ms))
        << "Return in the memo closed the About box";
    desktop.key({QStringLiteral("Tab"), QStringLiteral("Return")}, 80);
    EXPECT_TRUE(e2e::waitUntil([&] { return desktop.windows(QStringLiteral("^About Blobrush$")).empty(); }))
        << "Return on OK does not close the About box";
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.focusWindow() == game.mainWindow().id; }))
        << "the keyboard does not come back to the main window: " << desktop.keyboardReport();
    EXPECT_TRUE(game.startPlaying()) << "p does not start the game";
    EXPECT_TRUE(game.stopPlaying()) << "p does not stop the game";
}

// In the Options dialog the keys its controls do not use stay there: in a dropped-down list, on the check box and
// on OK the game's letters neither start the game nor close the dialog, and no colour changes; Return on OK closes
// it, and p plays again.
TEST_P(MainWindowKeys, KeysTheOptionsControlsDoNotUseStayInTheDialog)
{
    Desktop desktop(QSize(1024, 768), GetParam());
    Game game(desktop);
    game.launchPastSplash();
    ASSERT_TRUE(game.waitUntilStill()) << "the game runs after the splash";
    const QImage before = game.drawnMainWindow();

    desktop.key({QStringLiteral("alt+g"), QStringLiteral("o")}, 150);
    const std::optional<e2e::Window> options = desktop.waitForWindow(QStringLiteral("^Options$"));
    ASSERT_TRUE(options) << "the Options dialog does not open";
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.focusWindow() == options->id; }))
        << "the Options dialog does not get the keyboard: " << desktop.keyboardReport();
    const auto open = [&] { return !desktop.windows(QStringLiteral("^Options$")).empty(); };
    // The first list dropped down, the game's letters in it, and Escape folds it up unchanged; then Tab six times
    // to the check box and once more to OK, with the letters on each.
    desktop.key({QStringLiteral("alt+Down"), QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("Escape")}, 120);
    desktop.key({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                    QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("p"), QStringLiteral("r"),
                    QStringLiteral("Tab"), QStringLiteral("p"), QStringLiteral("d")},
        80);
    EXPECT_TRUE(open()) << "a key the controls do not use closed the dialog";
    EXPECT_TRUE(game.fieldStill()) << "a key typed into the Options dialog started the game";
    desktop.key({QStringLiteral("Return")});
    ASSERT_TRUE(e2e::waitUntil([&] { return !open(); })) << "Return on OK does not close the dialog";
    ASSERT_TRUE(game.waitUntilStill()) << "the game runs after Options";
    EXPECT_TRUE(e2e::sameInside(before, game.drawnMainWindow(), game.playArea()))
        << "the field or the scores changed through keys in the Options dialog";
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.focusWindow() == game.mainWindow().id; }))
        << "the keyboard does not come back to the main window: " << desktop.keyboardReport();
    EXPECT_TRUE(game.startPlaying()) << "p does not start the game";
    EXPECT_TRUE(game.stopPlaying()) << "p does not stop the game";
}

INSTANTIATE_TEST_SUITE_P(UnderEachWindowManager, MainWindowKeys,
    ::testing::Values(WindowManager::Mutter, WindowManager::KWin, WindowManager::Xfwm, WindowManager::Openbox),
    [](const ::testing::TestParamInfo<WindowManager>& test) { return e2e::nameOf(test.param); });

} // namespace
