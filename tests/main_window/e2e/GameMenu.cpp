// SPDX-License-Identifier: MIT
// End to end: opening the Game menu pauses a running game, and Game > Exit ends the program at once.
#include "support/desktop/Game.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;

namespace {

// Drives the program on a real desktop through its Game menu, in two parameterised tests that
// share one helper for dropping the menu down. Both launch past the splash and get a game running
// before the menu opens. One then compares pictures of the field before and after Escape, and the
// other sends the keys of one route to Exit and waits for the process to end.
enum class OpenedBy { Mouse, AltG };
void PrintTo(OpenedBy opening, std::ostream* out) { *out << (opening == OpenedBy::Mouse ? "MouseClick" : "AltG"); }

// Waits for a window over the main one, so the keys a test sends next meet an open menu.
void openGameMenu(Game& game, OpenedBy how)
{
    if (how == OpenedBy::Mouse) {
        // The captions are found in a screenshot; the count is checked first because the front one
        // is clicked as Game.
        const std::vector<QPoint> captions = game.menuCaptions(game.desktop().screenshot());
        ASSERT_EQ(captions.size(), 2u) << "the menu bar should show Game and Help";
        game.desktop().click(captions.front());
    } else {
        game.desktop().key({QStringLiteral("alt+g")});
    }
    ASSERT_TRUE(e2e::waitUntil([&] { return !game.windowsOverMain().empty(); })) << "no menu drops down";
}

class GameMenuOpening : public ::testing::TestWithParam<OpenedBy> { };

TEST_P(GameMenuOpening, PausesARunningGameThatStaysPausedAfterEscape)
{
    Desktop desktop;
    Game game(desktop);
    game.launchPastSplash();
    // Without a game in motion, the stillness checks below would pass whatever the menu did.
    ASSERT_TRUE(game.startPlaying()) << "p does not start the game";

    openGameMenu(game, GetParam());
    ASSERT_TRUE(game.waitUntilStill()) << "the game goes on with the Game menu open";
    // Measured while the menu is still up, since the last comparison has to leave this area out.
    const std::vector<QRect> menu = game.windowsOverMain();
    const QImage paused = desktop.screenshot();
    EXPECT_TRUE(game.fieldStill(1500ms));

    desktop.key({QStringLiteral("Escape")});
    ASSERT_TRUE(e2e::waitUntil([&] { return game.windowsOverMain().empty(); })) << "Escape leaves the menu open";
    EXPECT_TRUE(game.fieldStill(1500ms)) << "the game resumes when the menu closes without a choice";
    // Catches a ball that moved and stopped again around Escape, which a check for stillness alone
    // would miss.
    EXPECT_TRUE(e2e::sameInside(paused, desktop.screenshot(), game.fieldOnScreen(), menu))
        << "the field outside the menu changed after the menu had opened";
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndKeyboard, GameMenuOpening, ::testing::Values(OpenedBy::Mouse, OpenedBy::AltG),
    [](const ::testing::TestParamInfo<OpenedBy>& test) {
        return test.param == OpenedBy::Mouse ? "MouseClick" : "AltG";
    });

struct ExitKeys {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    QStringList afterAltG;
};
void PrintTo(const ExitKeys& keys, std::ostream* out) { *out << keys.name; }

class GameExit : public ::testing::TestWithParam<ExitKeys> { };

// Nobody answers anything here: a program that asked a question would never end.
TEST_P(GameExit, EndsTheRunningProgramWithoutAQuestion)
{
    Desktop desktop;
    Game game(desktop);
    game.launchPastSplash();
    ASSERT_TRUE(game.startPlaying()) << "p does not start the game";

    openGameMenu(game, OpenedBy::AltG);
    desktop.key(GetParam().afterAltG, 150);
    ASSERT_TRUE(desktop.waitForProgramEnd()) << "the program is still running after Game > Exit";
    EXPECT_TRUE(desktop.programEndedNormally());
}

// Each case takes another route from the open menu: the second, for example, sends Alt+G, Up,
// Return.
INSTANTIATE_TEST_SUITE_P(ByKeyboard, GameExit,
    ::testing::Values(ExitKeys{"AccessKeyE", {QStringLiteral("e")}},
        ExitKeys{"UpToTheLastItemAndReturn", {QStringLiteral("Up"), QStringLiteral("Return")}},
        ExitKeys{"DownPastTheSeparatorAndReturn",
            {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}}),
    [](const ::testing::TestParamInfo<ExitKeys>& test) { return std::string(test.param.name); });

} // namespace
