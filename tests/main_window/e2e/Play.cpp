// SPDX-License-Identifier: MIT
// End to end: the game waits for p, Player 1 steers with the arrows, and p stops everything again.
#include "support/desktop/Game.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;

namespace {

// Lets the game run for a moment (p, a few ticks, p) until Player 1 has left `from`, and reads where it stopped;
// nothing when the game never moves or never stops.
std::optional<QPoint> runBriefly(Game& game, QPoint from)
{
    std::optional<QPoint> now;
    e2e::waitUntil([&] {
        game.desktop().key({QStringLiteral("p"), QStringLiteral("p")}, 60);
        if (!game.waitUntilStill())
            return false;
        now = game.player1();
        return now && *now != from;
    });
    return now;
}

TEST(Play, NothingMovesBeforePThenArrowsSteerPlayer1AndPStops)
{
    Desktop desktop;
    Game game(desktop);
    game.launchPastSplash();

    EXPECT_TRUE(game.fieldStill(2000ms)) << "the field changes before p";
    ASSERT_EQ(game.player1(), Game::kPlayer1Start);

    // Both players start heading up: Player 1 leaves straight upward, within its own column.
    const std::optional<QPoint> up = runBriefly(game, Game::kPlayer1Start);
    ASSERT_TRUE(up) << "Player 1 does not move after p, or the second p does not stop it";
    EXPECT_EQ(up->x(), Game::kPlayer1Start.x());
    EXPECT_LT(up->y(), Game::kPlayer1Start.y());

    // The arrow turns the ball while paused; it moves off along its row only once p resumes.
    desktop.key({QStringLiteral("Right")});
    EXPECT_TRUE(game.fieldStill(1000ms)) << "the Right arrow moves something while paused";
    const std::optional<QPoint> right = runBriefly(game, *up);
    ASSERT_TRUE(right) << "Player 1 does not move after the Right arrow and p, or p does not stop it";
    EXPECT_EQ(right->y(), up->y());
    EXPECT_GT(right->x(), up->x());

    desktop.key({QStringLiteral("p")});
    ASSERT_TRUE(game.waitUntilMoving()) << "p does not resume the game";
    desktop.key({QStringLiteral("p")});
    ASSERT_TRUE(game.waitUntilStill()) << "p does not pause the running game";
    EXPECT_TRUE(game.fieldStill(2000ms)) << "the field changes after the pause";
}

} // namespace
