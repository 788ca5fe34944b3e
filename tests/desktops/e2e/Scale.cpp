// SPDX-License-Identifier: MIT
// End to end: with Qt scaling everything by two, the windows double and every picture is its pixels doubled.
#include "support/desktop/Game.h"

#include <gtest/gtest.h>

#include <optional>

using e2e::Desktop;
using e2e::Game;

namespace {

struct Picture {
    const char* name;
    QPoint place; // in the field's inner area
    int size;
};

const Picture kOnTheField[] = {
    {"Player 1's ball", Game::kPlayer1Start, 32},
    {"Player 2's ball", Game::kPlayer2Start, 32},
    {"the Scout", Game::kScoutStart, 16},
};

// The logo fills the splash window's top-left corner, its last row cut off with the client area.
constexpr QSize kLogoShown{64, 63};

// A screenshot in which `area` is painted (not one flat colour) and no longer changing.
QImage settled(Desktop& desktop, QRect area)
{
    QImage last = desktop.screenshot();
    QImage shot;
    e2e::waitUntil([&] {
        shot = desktop.screenshot();
        const bool same = e2e::sameInside(shot, last, area);
        last = shot;
        const e2e::Rgb first = e2e::rgbAt(shot, area.topLeft());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (e2e::rgbAt(shot, QPoint(x, y)) != first)
                    return same;
        return false;
    });
    return shot;
}

// Where `doubled` differs from `plain` with every pixel made a 2 x 2 block; smoothing would blend the blocks
// at every edge and bring in colours that `plain` does not have.
std::optional<QPoint> differenceFromDoubled(const QImage& doubled, const QImage& plain)
{
    for (int y = 0; y < doubled.height(); ++y)
        for (int x = 0; x < doubled.width(); ++x)
            if (e2e::rgbAt(doubled, QPoint(x, y)) != e2e::rgbAt(plain, QPoint(x / 2, y / 2)))
                return QPoint(x, y);
    return std::nullopt;
}

TEST(Scale, AtFactorTwoTheWindowsDoubleAndThePicturesStayCrisp)
{
    // Room for the main window at twice its size.
    Desktop desktop(QSize(1600, 1200));

    Game plain(desktop, 1);
    const e2e::Window plainSplash = plain.launch();
    const QRect plainLogoArea(plainSplash.geometry.topLeft(), kLogoShown);
    const QImage plainLogo = settled(desktop, plainLogoArea).copy(plainLogoArea);
    plain.closeSplash();
    const QImage plainShot = desktop.screenshot();
    std::vector<QImage> plainPictures;
    for (const Picture& picture : kOnTheField) {
        const QRect area(plain.innerOnScreen(picture.place), QSize(picture.size, picture.size));
        plainPictures.push_back(plainShot.copy(area));
        // Otherwise black would be compared with black.
        ASSERT_NE(e2e::rgbAt(plainPictures.back(), QPoint(picture.size / 2, picture.size / 2)), (e2e::Rgb{0, 0, 0}))
            << picture.name << " is not at its start place";
    }
    desktop.stopProgram();

    Game scaled(desktop, 2);
    const e2e::Window splash = scaled.launch();
    EXPECT_EQ(splash.geometry.size(), plainSplash.geometry.size() * 2);
    const QRect logoArea(splash.geometry.topLeft(), kLogoShown * 2);
    const QImage logo = settled(desktop, logoArea).copy(logoArea);
    const std::optional<QPoint> logoDifference = differenceFromDoubled(logo, plainLogo);
    EXPECT_FALSE(logoDifference) << "the splash logo differs from its pixels doubled at " << logoDifference->x() << ", "
                                 << logoDifference->y();

    scaled.closeSplash();
    EXPECT_EQ(scaled.mainWindow().geometry.size(), plain.mainWindow().geometry.size() * 2);
    const QImage shot = desktop.screenshot();
    for (std::size_t i = 0; i < std::size(kOnTheField); ++i) {
        const Picture& picture = kOnTheField[i];
        SCOPED_TRACE(picture.name);
        const QRect area(scaled.innerOnScreen(picture.place), QSize(picture.size, picture.size) * 2);
        const QImage doubled = shot.copy(area);
        const std::optional<QPoint> difference = differenceFromDoubled(doubled, plainPictures[i]);
        EXPECT_FALSE(difference) << "differs from its pixels doubled at " << difference->x() << ", " << difference->y();
    }
}

} // namespace
