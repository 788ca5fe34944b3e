// SPDX-License-Identifier: MIT
// End to end with no window manager at all: nobody else hands the keyboard back, so the program gives it to the
// main window itself when a dialog answered by its keyboard closes, the "Confirm" box as much as the forms.
#include "dialogs/e2e/Dialogs.h"

#include <gtest/gtest.h>

namespace {

using dialogs::Dialog;

TEST(KeysAfterDialogsOnABareServer, TheNextKeyReachesTheGameAfterReturn)
{
    e2e::Desktop desktop;
    e2e::Game game(desktop);
    game.launchPastSplash();
    for (const Dialog dialog : {Dialog::Options, Dialog::About, Dialog::Confirm}) {
        SCOPED_TRACE(dialogs::titleOf(dialog).toStdString());
        const std::optional<e2e::Window> shown = dialogs::open(game, dialog);
        ASSERT_TRUE(shown) << "the dialog does not open";
        ASSERT_TRUE(e2e::waitUntil([&] { return desktop.focusWindow() == shown->id; }))
            << "the dialog does not take the keyboard";
        desktop.key({QStringLiteral("Return")});
        dialogs::expectTheNextKeyReachesTheGame(game, dialog);
    }
}

} // namespace
