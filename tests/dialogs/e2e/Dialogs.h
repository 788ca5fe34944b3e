// SPDX-License-Identifier: MIT
// What the dialogs' end-to-end cases share: opening each of the three modal windows the way a player does, and
// checking, once it has gone, that the keyboard is back on the main window and reaches the game.
#pragma once

#include "support/desktop/Game.h"

#include <QString>

#include <optional>

namespace dialogs {

enum class Dialog { Options, About, Confirm };

// The dialog's title, as a regular expression that matches it alone.
QString titleOf(Dialog dialog);
// Opens the dialog through the menus; the "Confirm" box comes at the end of a match on the small field. The window
// as it stands once framed and centred, where the player finds it; nothing if it does not get there.
std::optional<e2e::Window> open(e2e::Game& game, Dialog dialog);
// Once the dialog has gone: the keyboard is back on the main window, and p starts and stops the game.
void expectTheNextKeyReachesTheGame(e2e::Game& game, Dialog dialog);

} // namespace dialogs
