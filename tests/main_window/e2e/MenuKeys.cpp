// SPDX-License-Identifier: MIT
// End to end under each window manager, with real key presses: an open menu keeps every key it is given, however
// it was opened and whether the game behind it is paused or running.
#include "support/desktop/Game.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;
using e2e::WindowManager;

namespace {

enum class Menu { Game, Help };
enum class Opening { AltLetter, Click };
void PrintTo(Menu menu, std::ostream* out) { *out << (menu == Menu::Game ? "Game" : "Help"); }

struct Row {
    const char* name;
    Opening opening;
    bool running;
};

// The Game menu pauses a running game as it opens; the Help menu leaves it running.
const Row kRows[] = {
    {"ByAltLetterPaused", Opening::AltLetter, false},
    {"ByAltLetterRunning", Opening::AltLetter, true},
    {"ByClickPaused", Opening::Click, false},
    {"ByClickRunning", Opening::Click, true},
};

// The game's letters, and one that no menu uses.
const QStringList kTyped{QStringLiteral("p"), QStringLiteral("r"), QStringLiteral("f"), QStringLiteral("d"),
    QStringLiteral("g"), QStringLiteral("q")};

// The menu bar's captions, read from the main window's own pixels before the pointer has lit one of them, where the
// window stands once its frame is centred: a busy Mutter was seen to show the bar black on the screen for a while,
// and a window still on its way to the centre took a click meant for a caption on its title bar.
std::vector<QPoint> captionsOf(Game& game)
{
    EXPECT_TRUE(game.desktop().frameOffCentre(game.mainWindow().id)) << "the main window is never framed";
    game.refreshMainWindow();
    std::vector<QPoint> captions;
    EXPECT_TRUE(e2e::waitUntil([&] {
        captions = game.menuCaptions(game.drawnMainWindow());
        return captions.size() == 2;
    })) << "the menu bar should show Game and Help";
    return captions;
}

void open(Game& game, const std::vector<QPoint>& captions, Menu menu, Opening opening)
{
    if (opening == Opening::AltLetter) {
        game.desktop().key({menu == Menu::Game ? QStringLiteral("alt+g") : QStringLiteral("alt+h")});
    } else {
        ASSERT_EQ(captions.size(), 2u);
        const QPoint caption = captions[menu == Menu::Game ? 0 : 1];
        game.desktop().click(caption);
    }
    ASSERT_TRUE(e2e::waitUntil([&] { return !game.windowsOverMain().empty(); })) << "no menu drops down";
}

class MenuKeys : public ::testing::TestWithParam<std::tuple<WindowManager, Menu>> { };

TEST_P(MenuKeys, AnOpenMenuKeepsTheGamesKeys)
{
    const auto [wm, menu] = GetParam();
    Desktop desktop(QSize(1024, 768), wm);
    Game game(desktop);
    game.launchPastSplash();
    std::vector<QPoint> captions = captionsOf(game);
    const auto play = [&](const Row& row) {
        if (row.running) {
            ASSERT_TRUE(game.startPlaying()) << "p does not start the game";
        }
        ASSERT_NO_FATAL_FAILURE(open(game, captions, menu, row.opening));
        const bool running = row.running && menu == Menu::Help;
        if (running) {
            // Both balls run up and down their own columns until a key turns them.
            const auto before = game.ballsDrawn();
            ASSERT_TRUE(before) << "both balls should show whole beside the menu";
            desktop.key(kTyped, 80);
            ASSERT_FALSE(game.windowsOverMain().empty()) << "a typed letter closed the menu";
            EXPECT_TRUE(game.waitUntilMoving()) << "a key typed into the menu paused the game";
            const auto after = game.ballsDrawn();
            ASSERT_TRUE(after) << "both balls should show whole beside the menu";
            EXPECT_EQ(after->player1.x(), before->player1.x()) << "Player 1 turned";
            EXPECT_EQ(after->player2.x(), before->player2.x()) << "a letter typed into the menu steered Player 2";
        } else {
            ASSERT_TRUE(game.waitUntilStill()) << "the game runs with the menu open";
            const std::vector<QRect> over = game.windowsOverMain();
            const QImage before = game.drawnMainWindow();
            desktop.key(kTyped, 80);
            ASSERT_FALSE(game.windowsOverMain().empty()) << "a typed letter closed the menu";
            EXPECT_TRUE(game.fieldStill()) << "a key typed into the menu started the game";
            EXPECT_TRUE(e2e::sameInside(before, game.drawnMainWindow(), game.playArea(), over))
                << "the field or the scores changed while the menu was open";
        }
        desktop.key({QStringLiteral("Escape")});
        ASSERT_TRUE(e2e::waitUntil([&] { return game.windowsOverMain().empty(); })) << "Escape leaves it open";
        if (running) {
            ASSERT_TRUE(game.stopPlaying()) << "p does not stop the game after the menu";
        }
        EXPECT_TRUE(game.startPlaying()) << "p does not start the game after the menu";
        EXPECT_TRUE(game.stopPlaying()) << "p does not stop the game after the menu";
    };
    e2e::playRows(game, kRows, play, [&] { captions = captionsOf(game); });
}

INSTANTIATE_TEST_SUITE_P(UnderEachWindowManager, MenuKeys,
    ::testing::Combine(
        ::testing::Values(WindowManager::Mutter, WindowManager::KWin, WindowManager::Xfwm, WindowManager::Openbox),
        ::testing::Values(Menu::Game, Menu::Help)),
    [](const ::testing::TestParamInfo<std::tuple<WindowManager, Menu>>& test) {
        return e2e::nameOf(std::get<0>(test.param)) + (std::get<1>(test.param) == Menu::Game ? "Game" : "Help");
    });

} // namespace
