// SPDX-License-Identifier: MIT
// End to end under a real window manager: a match that ends while the About box is open
// brings the "Confirm" box up above the About box, where the keys go; Yes resets the
// board and leaves the About box open and closable, No ends the program at once.
#include "support/desktop/Game.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;

namespace {

const QString kAbout = QStringLiteral("^About Blobrush$");
const QString kConfirm = QStringLiteral("^Confirm$");

// Starts the game, opens Help > About and waits for the match to end behind it.
std::optional<e2e::Window> matchEndsBehindTheAboutBox(Game& game, e2e::Window& about)
{
    Desktop& desktop = game.desktop();
    if (!game.startPlaying())
        return std::nullopt;
    game.choose(QStringLiteral("alt+h"), QStringLiteral("a"));
    const std::optional<e2e::Window> opened = desktop.waitForWindow(kAbout);
    if (!opened)
        return std::nullopt;
    about = *opened;
    return desktop.waitForWindow(kConfirm, e2e::kWholeMatch);
}

TEST(NestedModalWindows, TheConfirmBoxOpensAboveTheAboutBoxAndBothCanBeLeft)
{
    Desktop desktop(QSize(1024, 768), e2e::WindowManager::Mutter);
    Game game(desktop);
    game.launchPastSplash();
    game.chooseSmallField();

    e2e::Window about;
    const std::optional<e2e::Window> box = matchEndsBehindTheAboutBox(game, about);
    ASSERT_TRUE(box) << "no \"Confirm\" box while the About box was open";
    EXPECT_EQ(desktop.transientFor(box->id), about.id) << "the box does not belong to the About box";
    EXPECT_EQ(desktop.transientFor(about.id), game.mainWindow().id);
    EXPECT_TRUE(e2e::waitUntil([&] { return desktop.stackedAbove(box->id, about.id); }))
        << "the box is not above the About box";

    // Enter answers the box, not the About box beneath it: Yes.
    desktop.key({QStringLiteral("Return")});
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.windows(kConfirm).empty(); })) << "Enter leaves the box open";
    ASSERT_TRUE(desktop.programRunning()) << "Enter answered No";
    EXPECT_FALSE(desktop.windows(kAbout).empty()) << "Yes closed the About box too";
    const QPoint reset(Game::kPlayer1Start.x(), Game::kSmallRow);
    EXPECT_TRUE(e2e::waitUntil([&] { return game.player1OnSmallField() == reset; })) << "the board is not reset";
    // The field must come to rest and then hold still for a second: the screen may still be settling from the
    // box's close, but a game that goes on never holds still that long.
    EXPECT_TRUE(game.waitUntilStill(e2e::kPatience, 1000ms)) << "the game goes on after Yes instead of waiting for p";

    // The About box is still usable: Enter closes it, and p then starts the game again.
    desktop.key({QStringLiteral("Return")});
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.windows(kAbout).empty(); }))
        << "Enter does not close the About box";

    // A second match ends behind the About box; Escape answers No, which ends the program at once.
    const std::optional<e2e::Window> again = matchEndsBehindTheAboutBox(game, about);
    ASSERT_TRUE(again) << "no second \"Confirm\" box";
    desktop.key({QStringLiteral("Escape")});
    ASSERT_TRUE(desktop.waitForProgramEnd()) << "No does not end the program";
    EXPECT_TRUE(desktop.programEndedNormally());
}

} // namespace
