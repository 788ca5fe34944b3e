// SPDX-License-Identifier: MIT
// End to end: Player 1's colour and the field size chosen in the Options dialog with the keyboard show on the screen.
#include "support/desktop/Game.h"

#include <gtest/gtest.h>

using e2e::Desktop;
using e2e::Game;
using e2e::Rgb;

namespace {

constexpr QSize kSmallField{193, 277};
// Where "Small" puts both players' balls, in their own columns.
constexpr int kSmallRow = 208;

TEST(Options, KeyboardChoiceOfColourAndSmallFieldShowsAtOnceAfterOk)
{
    Desktop desktop;
    Game game(desktop);
    game.launchPastSplash();
    const QRect before = game.mainWindow().geometry;

    desktop.key({QStringLiteral("alt+g")});
    ASSERT_TRUE(e2e::waitUntil([&] { return !game.windowsOverMain().empty(); })) << "the Game menu does not drop down";
    desktop.key({QStringLiteral("o")});
    ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.windows(QStringLiteral("^Options$")).empty(); }))
        << "Game > Options shows no Options dialog";

    // Player 1's colour box has the focus and no item chosen: three steps down the list are Blue, Red, Yellow.
    desktop.key({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down")}, 100);
    // Five Tabs reach the size box, whose first item is "Small"; Enter presses OK.
    desktop.key({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                    QStringLiteral("Tab"), QStringLiteral("Down")},
        100);
    desktop.key({QStringLiteral("Return")});
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.windows(QStringLiteral("^Options$")).empty(); }))
        << "Enter does not close the Options dialog";

    QImage shot;
    e2e::waitUntil([&] {
        shot = desktop.screenshot();
        return game.measuredField(shot) == kSmallField;
    });
    EXPECT_EQ(game.measuredField(shot), kSmallField);
    const QRect after = game.refreshMainWindow().geometry;

    EXPECT_EQ(after.topLeft(), before.topLeft()) << "the main window should keep its top-left corner";
    EXPECT_LT(after.width(), before.width());
    EXPECT_LT(after.height(), before.height());
    // Still large enough for the whole small field and the labels moved beside it.
    EXPECT_GE(after.width(), 299);
    EXPECT_GE(after.height() - game.menuBarHeight(), 285);

    const QPoint player1(Game::kPlayer1Start.x(), kSmallRow);
    const QPoint player2(Game::kPlayer2Start.x(), kSmallRow);
    EXPECT_EQ(game.innerPixel(shot, player1 + QPoint(16, 16)), (Rgb{193, 192, 0})) << "Player 1's ball is not yellow";
    EXPECT_EQ(game.innerPixel(shot, player1 + QPoint(7, 6)), (Rgb{255, 255, 0})) << "no yellow highlight";
    EXPECT_EQ(game.innerPixel(shot, player2 + QPoint(16, 16)), (Rgb{190, 0, 6})) << "Player 2's ball is no longer red";
    EXPECT_EQ(game.innerPixel(shot, player1), (Rgb{0, 0, 0})) << "the field does not show in the new ball's corner";
}

// Ways of moving through the dialog and out of it without choosing anything.
struct Leaving {
    const char* name;
    QStringList keys;
    bool clickOk; // else Enter closes the dialog
    bool focusElsewhere; // the dialog loses the keyboard before it closes
};
void PrintTo(const Leaving& leaving, std::ostream* out) { *out << leaving.name; }

class OptionsWithoutAChoice : public ::testing::TestWithParam<Leaving> { };

// Every box shows a text that names an item that is not selected ("Large" among them);
// leaving a box that way is no choice, so nothing moves, and the balls stay on row 416
// rather than the row 408 that choosing "Large" gives.
TEST_P(OptionsWithoutAChoice, ChangesNothing)
{
    Desktop desktop;
    Game game(desktop);
    game.launchPastSplash();

    desktop.key({QStringLiteral("alt+g")});
    ASSERT_TRUE(e2e::waitUntil([&] { return !game.windowsOverMain().empty(); })) << "the Game menu does not drop down";
    desktop.key({QStringLiteral("o")});
    std::vector<e2e::Window> dialog;
    ASSERT_TRUE(e2e::waitUntil([&] {
        dialog = desktop.windows(QStringLiteral("^Options$"));
        return !dialog.empty();
    })) << "Game > Options shows no Options dialog";

    if (!GetParam().keys.isEmpty())
        desktop.key(GetParam().keys, 100);
    if (GetParam().focusElsewhere) {
        desktop.focus(game.mainWindow().id);
        desktop.focus(dialog.front().id);
    }
    if (GetParam().clickOk)
        desktop.click(dialog.front().geometry.topLeft() + QPoint(119 + 37, 344 + 12));
    else
        desktop.key({QStringLiteral("Return")});
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.windows(QStringLiteral("^Options$")).empty(); }))
        << "the Options dialog does not close";

    const QImage shot = desktop.screenshot();
    EXPECT_EQ(game.ballAt(shot, e2e::isBluish), Game::kPlayer1Start) << "Player 1's ball moved";
    EXPECT_EQ(game.ballAt(shot, e2e::isReddish), Game::kPlayer2Start) << "Player 2's ball moved";
    EXPECT_EQ(game.measuredField(shot), Game::kField);
}

QStringList Repeated(const QString& key, int times)
{
    QStringList keys;
    for (int i = 0; i < times; ++i)
        keys << key;
    return keys;
}

INSTANTIATE_TEST_SUITE_P(ThroughTheDialog, OptionsWithoutAChoice,
    ::testing::Values(Leaving{"TabAllTheWayRound", Repeated(QStringLiteral("Tab"), 8), false, false},
        Leaving{"ShiftTabAllTheWayRound", Repeated(QStringLiteral("shift+Tab"), 8), false, false},
        Leaving{"TabToTheSizeBoxThenClickOk", Repeated(QStringLiteral("Tab"), 5), true, false},
        Leaving{"DialogLosesTheFocus", Repeated(QStringLiteral("Tab"), 5), false, true}),
    [](const ::testing::TestParamInfo<Leaving>& test) { return std::string(test.param.name); });

} // namespace
