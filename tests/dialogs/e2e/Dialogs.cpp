// SPDX-License-Identifier: MIT
// Opening the dialogs and seeing the keyboard back on the game once they have gone.
#include "dialogs/e2e/Dialogs.h"

#include <gtest/gtest.h>

namespace dialogs {

using e2e::Desktop;
using e2e::Game;

QString titleOf(Dialog dialog)
{
    switch (dialog) {
    case Dialog::Options: return QStringLiteral("^Options$");
    case Dialog::About: return QStringLiteral("^About Blobrush$");
    case Dialog::Confirm: return QStringLiteral("^Confirm$");
    }
    return {};
}

namespace {

// The window in `shown` was read when it appeared, so its geometry may predate the framing and
// centring; it is read again by id once frameOffCentre succeeds.
std::optional<e2e::Window> framedAndPlaced(Desktop& desktop, const std::optional<e2e::Window>& shown)
{
    if (!shown || !desktop.frameOffCentre(shown->id))
        return std::nullopt;
    return desktop.window(shown->id);
}

} // namespace

std::optional<e2e::Window> open(Game& game, Dialog dialog)
{
    switch (dialog) {
    case Dialog::Options: game.choose(QStringLiteral("alt+g"), QStringLiteral("o")); break;
    case Dialog::About: game.choose(QStringLiteral("alt+h"), QStringLiteral("a")); break;
    case Dialog::Confirm:
        // No menu opens this box: a match has to be played to its end, hence the small field and
        // the kWholeMatch wait in place of the default one.
        game.chooseSmallField();
        if (!game.startPlaying())
            return std::nullopt;
        return framedAndPlaced(game.desktop(), game.desktop().waitForWindow(titleOf(dialog), e2e::kWholeMatch));
    }
    return framedAndPlaced(game.desktop(), game.desktop().waitForWindow(titleOf(dialog)));
}

// A failed ASSERT returns from this function only; the caller goes on unless it checks for the
// failure itself.
void expectTheNextKeyReachesTheGame(Game& game, Dialog dialog)
{
    Desktop& desktop = game.desktop();
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.windows(titleOf(dialog)).empty(); }))
        << "the dialog does not close";
    ASSERT_TRUE(desktop.programRunning()) << "closing the dialog ended the program";
    // p both starts and stops the game, so the field must be at rest first, or the p below would
    // stop a running game.
    ASSERT_TRUE(game.waitUntilStill()) << "the game runs after the dialog closed";
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.focusWindow() == game.mainWindow().id; }))
        << "the keyboard does not come back to the main window: " << desktop.keyboardReport();
    EXPECT_TRUE(game.startPlaying()) << "p does not start the game";
    // The second p also leaves the game paused for a caller that opens another dialog on it.
    desktop.key({QStringLiteral("p")});
    EXPECT_TRUE(game.waitUntilStill()) << "p does not stop the game";
}

} // namespace dialogs
