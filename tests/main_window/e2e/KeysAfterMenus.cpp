// SPDX-License-Identifier: MIT
// End to end with real key presses: after any use of the menus by keyboard, the players'
// keys still reach the game: nothing opens, and both balls turn as told.
#include "support/desktop/Game.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;

namespace {

// One way through the menus by keys, ending with every menu and window closed again.
struct MenuUse {
    const char* name;
    // Keys sent one after another; an empty entry waits for a dialog to open first.
    QStringList keys;
};
void PrintTo(const MenuUse& use, std::ostream* out) { *out << use.name; }

class KeysAfterMenus : public ::testing::TestWithParam<MenuUse> { };

TEST_P(KeysAfterMenus, LettersAndArrowsStillSteerAndOpenNothing)
{
    Desktop desktop(QSize(1024, 768), e2e::WindowManager::Mutter);
    Game game(desktop);
    game.launchPastSplash();

    for (const QString& key : GetParam().keys) {
        if (key.isEmpty()) {
            ASSERT_TRUE(e2e::waitUntil([&] { return !game.windowsOverMain().empty(); })) << "no dialog opens";
            continue;
        }
        desktop.key({key}, 150);
    }
    ASSERT_TRUE(e2e::waitUntil([&] { return game.windowsOverMain().empty(); }))
        << "a menu or a dialog is still open after the keys";
    ASSERT_TRUE(game.waitUntilStill()) << "the game runs after the menus were used";

    // Both balls head up at the start of a game; g and Right turn them right, and h must
    // not open the Help menu.
    desktop.key({QStringLiteral("g"), QStringLiteral("Right"), QStringLiteral("h")}, 80);
    EXPECT_FALSE(e2e::waitUntil([&] { return !game.windowsOverMain().empty(); }, 1500ms))
        << "a plain letter opened a menu";
    ASSERT_TRUE(game.windowsOverMain().empty());

    const std::optional<Game::Balls> before = game.ballsDrawn();
    ASSERT_TRUE(before) << "both balls should show whole before the run";
    // The game runs for a moment, p to p; each step says what failed.
    desktop.key({QStringLiteral("p")});
    ASSERT_TRUE(game.waitUntilMoving()) << "p does not start the game";
    desktop.key({QStringLiteral("p")});
    ASSERT_TRUE(game.waitUntilStill()) << "p does not stop the game";
    const std::optional<Game::Balls> after = game.ballsDrawn();
    ASSERT_TRUE(after) << "both balls should show whole after the run";
    EXPECT_EQ(after->player1.y(), before->player1.y()) << "Player 1 did not turn right";
    EXPECT_GT(after->player1.x(), before->player1.x()) << "Player 1 did not turn right";
    EXPECT_EQ(after->player2.y(), before->player2.y()) << "Player 2 did not turn right";
    EXPECT_GT(after->player2.x(), before->player2.x()) << "Player 2 did not turn right";
}

INSTANTIATE_TEST_SUITE_P(ByKeyboard, KeysAfterMenus,
    ::testing::Values(MenuUse{"AltTappedAlone", {QStringLiteral("alt")}}, MenuUse{"F10", {QStringLiteral("F10")}},
        MenuUse{"AltGThenEscapeTwice", {QStringLiteral("alt+g"), QStringLiteral("Escape"), QStringLiteral("Escape")}},
        MenuUse{"AboutByKeysClosedWithReturn",
            {QStringLiteral("alt+h"), QStringLiteral("a"), QString(), QStringLiteral("Return")}},
        MenuUse{"OptionsByKeysClosedWithOK",
            {QStringLiteral("alt+g"), QStringLiteral("o"), QString(), QStringLiteral("Return")}},
        MenuUse{"NewGameChosenByKeys", {QStringLiteral("alt+g"), QStringLiteral("n"), QStringLiteral("Return")}}),
    [](const ::testing::TestParamInfo<MenuUse>& test) { return std::string(test.param.name); });

} // namespace
