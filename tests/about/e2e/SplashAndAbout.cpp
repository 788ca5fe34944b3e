// SPDX-License-Identifier: MIT
// End to end: the splash window comes alone, Enter brings the main window; the About box lets a game run on.
#include "support/desktop/Game.h"

#include <gtest/gtest.h>

#include <set>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;

namespace {

constexpr QSize kSplashClient{233, 63};

TEST(Splash, ShowsAloneUntilEnterBringsUpThePausedMainWindow)
{
    Desktop desktop;
    Game game(desktop);
    const e2e::Window splash = game.launch();

    EXPECT_EQ(splash.geometry.size(), kSplashClient);
    const QPoint centred = QRect(QPoint(0, 0), desktop.screenSize()).center() - QPoint(116, 31);
    EXPECT_LE((splash.geometry.topLeft() - centred).manhattanLength(), 2) << "the splash window is not centred";
    // However long the players wait, the main window does not come up by itself.
    std::vector<e2e::Window> onScreen;
    const bool alone = e2e::holdsThroughout(
        [&] {
            onScreen = desktop.windows();
            return onScreen.size() == 1 && onScreen.front().id == splash.id;
        },
        2s);
    ASSERT_TRUE(alone) << "the splash window is not alone on the screen: " << onScreen.size() << " windows";

    game.closeSplash();
    const std::vector<e2e::Window> shown = desktop.windows();
    ASSERT_EQ(shown.size(), 1u) << "the splash window stays after Enter";
    EXPECT_EQ(shown.front().id, game.mainWindow().id);
    EXPECT_TRUE(game.fieldStill(1500ms)) << "the game runs before p";
}

// Reads Player 1 for a while: whether it kept to `column` and still moved.
bool keepsMovingInColumn(Game& game, int column, std::chrono::milliseconds span)
{
    std::set<int> rows;
    const bool kept = e2e::holdsThroughout(
        [&] {
            const std::optional<QPoint> place = game.player1();
            if (place)
                rows.insert(place->y());
            return place && place->x() == column;
        },
        span);
    return kept && rows.size() > 1;
}

TEST(AboutBox, GameRunsOnBehindItAndItsKeysDoNotSteerUntilItCloses)
{
    Desktop desktop;
    Game game(desktop);
    game.launchPastSplash();
    ASSERT_TRUE(game.startPlaying()) << "p does not start the game";

    desktop.key({QStringLiteral("alt+h")});
    ASSERT_TRUE(e2e::waitUntil([&] { return !game.windowsOverMain().empty(); })) << "the Help menu does not drop down";
    desktop.key({QStringLiteral("a")});
    ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.windows(QStringLiteral("^About Blobrush$")).empty(); }))
        << "Help > About shows no About box";
    ASSERT_TRUE(game.waitUntilMoving()) << "the game stops behind the About box";

    desktop.key({QStringLiteral("Right"), QStringLiteral("Left")});
    EXPECT_TRUE(keepsMovingInColumn(game, Game::kPlayer1Start.x(), 2000ms))
        << "Player 1 turned, or stopped, while the About box had the keys";

    // Right moved the focus from OK on to the memo, where Left stays and which keeps Return: Tab goes back to OK,
    // and Enter there closes the box.
    desktop.key({QStringLiteral("Return")});
    EXPECT_FALSE(e2e::waitUntil([&] { return desktop.windows(QStringLiteral("^About Blobrush$")).empty(); }, 1500ms))
        << "Return in the memo closed the About box";
    desktop.key({QStringLiteral("Tab"), QStringLiteral("Return")});
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.windows(QStringLiteral("^About Blobrush$")).empty(); }))
        << "Enter on OK does not close the About box";
    desktop.key({QStringLiteral("Right")});
    std::optional<QPoint> turned;
    ASSERT_TRUE(e2e::waitUntil([&] {
        turned = game.player1();
        return turned && turned->x() != Game::kPlayer1Start.x();
    })) << "the Right arrow does not steer after the About box has closed";
    const std::optional<QPoint> later = game.player1();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->y(), turned->y()) << "Player 1 should now run along its row";
}

} // namespace
