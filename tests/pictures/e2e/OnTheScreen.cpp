// SPDX-License-Identifier: MIT
// End to end: the shaded balls and the Scout stand at their start places with the black field in their corners, and
// leave nothing behind where they have been.
#include "support/desktop/Game.h"

#include <gtest/gtest.h>

#include <set>

using e2e::Desktop;
using e2e::Game;

namespace {

using e2e::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kMagenta{255, 0, 255};

struct Picture {
    const char* name;
    QPoint place; // in the field's inner area
    int size;
    QPoint highlight;
    Rgb highlightColour;
    Rgb centreColour; // at (size / 2, size / 2)
};

const Picture kAtStart[] = {
    {"Player 1's blue ball", Game::kPlayer1Start, 32, {8, 9}, Rgb{2, 1, 246}, Rgb{17, 3, 178}},
    {"Player 2's red ball", Game::kPlayer2Start, 32, {7, 7}, Rgb{255, 0, 0}, Rgb{190, 0, 6}},
    {"the Scout", Game::kScoutStart, 16, {5, 4}, Rgb{230, 230, 230}, Rgb{191, 190, 191}},
};

int magentaPixels(const QImage& shot)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += e2e::rgbAt(shot, QPoint(x, y)) == kMagenta;
    return count;
}

TEST(Pictures, ShadedBallsStandAtTheirStartPlacesWithBlackCornersAndNoMagentaAnywhere)
{
    Desktop desktop;
    Game game(desktop);
    const e2e::Window splash = game.launch();
    // The splash logo stands on magenta too; it must be left out there as well once the window is painted.
    QImage shot;
    ASSERT_TRUE(e2e::waitUntil([&] {
        shot = desktop.screenshot();
        const Rgb first = e2e::rgbAt(shot, splash.geometry.topLeft());
        for (int y = splash.geometry.top(); y <= splash.geometry.bottom(); ++y)
            for (int x = splash.geometry.left(); x <= splash.geometry.right(); ++x)
                if (e2e::rgbAt(shot, QPoint(x, y)) != first)
                    return true;
        return false;
    })) << "the splash window is never painted";
    EXPECT_EQ(magentaPixels(shot), 0) << "magenta shows with the splash window";

    game.closeSplash();
    shot = desktop.screenshot();
    EXPECT_EQ(magentaPixels(shot), 0) << "magenta shows with the main window";

    for (const Picture& picture : kAtStart) {
        SCOPED_TRACE(picture.name);
        const int last = picture.size - 1;
        auto at = [&](int x, int y) { return game.innerPixel(shot, picture.place + QPoint(x, y)); };
        EXPECT_EQ(at(picture.size / 2, picture.size / 2), picture.centreColour);
        EXPECT_EQ(at(picture.highlight.x(), picture.highlight.y()), picture.highlightColour);
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_EQ(at(corner.x(), corner.y()), kBlack) << "corner " << corner.x() << ", " << corner.y();

        // The picture fills exactly its box at its place: the field around it is black for 8 pixels.
        QRect drawn;
        std::set<Rgb> shades;
        for (int y = -8; y < picture.size + 8; ++y)
            for (int x = -8; x < picture.size + 8; ++x)
                if (const Rgb c = at(x, y); c != kBlack) {
                    drawn |= QRect(x, y, 1, 1);
                    shades.insert(c);
                }
        EXPECT_EQ(drawn, QRect(0, 0, picture.size, picture.size));
        // A shading from the highlight to the rim shows many tones; a flat disc would show one.
        EXPECT_GE(shades.size(), 20u);
    }
}

// Pixels of the field's inner area that are not black.
int drawnPixels(const Game& game, const QImage& shot)
{
    int count = 0;
    for (int y = 0; y < Game::kField.height() - 4; ++y)
        for (int x = 0; x < Game::kField.width() - 4; ++x)
            count += game.innerPixel(shot, QPoint(x, y)) != kBlack;
    return count;
}

TEST(Pictures, MovingPicturesLeaveNoTrail)
{
    Desktop desktop;
    Game game(desktop);
    game.launchPastSplash();
    const int atStart = drawnPixels(game, desktop.screenshot());
    ASSERT_GT(atStart, 0);

    // All three move at once, both players straight up, until Player 1 has left its start box whole (or the field
    // shows more than at the start, which it must not); then the game pauses.
    ASSERT_TRUE(game.startPlaying());
    ASSERT_TRUE(e2e::waitUntil([&] {
        const QImage shot = desktop.screenshot();
        bool left = true;
        for (int y = 0; y < 32 && left; ++y)
            for (int x = 0; x < 32 && left; ++x)
                left = game.innerPixel(shot, Game::kPlayer1Start + QPoint(x, y)) == kBlack;
        return left || drawnPixels(game, shot) > atStart;
    })) << "Player 1 never leaves its start place";
    desktop.key({QStringLiteral("p")});
    ASSERT_TRUE(game.waitUntilStill());

    // Each repaint cleared where the pictures were: the field shows no more of them than at the start (fewer only
    // where the Scout now overlaps a ball).
    const int moved = drawnPixels(game, desktop.screenshot());
    EXPECT_LE(moved, atStart) << "the pictures left " << moved - atStart << " pixels behind them";
    EXPECT_GT(moved, atStart / 2) << "the pictures are gone from the field";
}

} // namespace
