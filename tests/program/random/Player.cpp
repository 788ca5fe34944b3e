// SPDX-License-Identifier: MIT
// What the players do next on the main window: the timers' ticks between their keys, the menus by keys and by
// mouse, the About box opened, clicks, and leaving the game and coming back.
#include "program/random/Player.h"

namespace robustness {

// True when either player is at most one point short of the limit and that player's ball is near
// the Scout. Squared distances are compared, which needs no root: 30 across and 36 down give 2196,
// within 48 * 48 = 2304, while 40 and 30 give 2500 and are too far.
bool Player::AboutToWin() const
{
    const TImage* scout = frmMain->ShpBoll3;
    for (const auto& [ball, score] :
        {std::pair{frmMain->ShpBoll1, frmMain->lblPlayer1pts}, std::pair{frmMain->ShpBoll2, frmMain->lblPlayer2pts}}) {
        const int dx = ball->Left() + 16 - (scout->Left() + 8);
        const int dy = ball->Top() + 16 - (scout->Top() + 8);
        if (score->Caption().toInt() >= Limit() - 1 && dx * dx + dy * dy <= 48 * 48)
            return true;
    }
    return false;
}

// Alt+G is listed twice and so opens the Game menu in two cases of five. From none to five menu
// keys follow; a menu still open afterwards is left to later steps.
void Player::KeyboardMenu()
{
    ++tally_.menusByKeys;
    checkpoint_.SetDue();
    static const Keystroke openers[]
        = {{Qt::Key_G, Qt::AltModifier, QStringLiteral("g")}, {Qt::Key_G, Qt::AltModifier, QStringLiteral("g")},
            {Qt::Key_H, Qt::AltModifier, QStringLiteral("h")}, Plain(Qt::Key_Alt), Plain(Qt::Key_F10)};
    desktop_.Press(openers[dice_.Below(int(std::size(openers)))], "menu opened by keys", 0);
    const int keys = dice_.Below(6);
    for (int i = 0; i < keys && record_.Going(); ++i)
        desktop_.Press(keys_.MenuKey(), "key in the menus", 0);
}

// Picks among the visible items, leaving out separators and Exit. Exit has its own rare roll,
// which counts only in the menu that holds it. Null means there was nothing to pick, and the
// caller must test for it.
QAction* Player::AnyItem(QMenu* menu)
{
    std::vector<QAction*> items;
    for (QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator() && action != frmMain->mnuGameExit->Action())
            items.push_back(action);
    if (dice_.Chance(0.003) && menu->actions().contains(frmMain->mnuGameExit->Action()))
        return frmMain->mnuGameExit->Action();
    return items.empty() ? nullptr : items[dice_.Below(int(items.size()))];
}

// Opens a menu by its caption and makes one to three moves in it.
void Player::MouseMenu()
{
    ++tally_.menusByMouse;
    checkpoint_.SetDue();
    desktop_.ClickCaption(dice_.Chance(0.6) ? frmMain->mnuGame : frmMain->mnuHelp, "menu opened by a click");
    const int clicks = 1 + dice_.Below(3);
    for (int i = 0; i < clicks && record_.Going(); ++i) {
        // Looked up afresh for each move, since the last one may have closed the menu or opened
        // another. With no menu left the visit is over.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Below 7 clicks an item, 7 the menu bar, 8 the field, and 9 presses Escape. In the New
        // Game menu six item rolls in ten become 9, so an item is clicked in 28 of 100 moves
        // rather than 70.
        int roll = dice_.Below(10);
        // A new game throws the match away: the players think twice before they choose one.
        if (roll < 7 && menu == frmMain->mnuNewGame->Menu() && dice_.Chance(0.6))
            roll = 9;
        if (roll < 7) {
            if (QAction* item = AnyItem(menu))
                desktop_.ClickAt(menu, menu->actionGeometry(item).center(), "menu item clicked");
        } else if (roll < 8) {
            desktop_.ClickCaption(
                dice_.Chance(0.5) ? frmMain->mnuGame : frmMain->mnuHelp, "menu bar clicked with a menu open");
        } else if (roll < 9) {
            desktop_.ClickOn(frmMain->SB->Widget(), "field clicked with a menu open");
        } else {
            desktop_.Press(Plain(Qt::Key_Escape, "\x1b"), "Escape in a menu", 0);
        }
    }
}

void Player::OpenAbout()
{
    checkpoint_.SetDue();
    if (dice_.Chance(0.5)) {
        desktop_.Press({Qt::Key_H, Qt::AltModifier, QStringLiteral("h")}, "Alt+H", 0);
        desktop_.Press(
            dice_.Chance(0.5) ? Plain(Qt::Key_A, "a") : Plain(Qt::Key_Return, "\r"), "About chosen by keys", 0);
    } else {
        desktop_.ClickCaption(frmMain->mnuHelp, "Help clicked");
        // The click on Help may leave no menu open, and then nothing is chosen.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            desktop_.ClickAt(menu, menu->actionGeometry(frmMain->mnuAboutBlobrush->Action()).center(), "About clicked");
    }
}

// Makes one move. Three special cases are tried first, each only by chance, so the ordinary roll
// can also meet an open menu, a player who is away or a match about to end.
void Player::Step()
{
    QWidget* window = frmMain->Widget();
    if (QApplication::activePopupWidget() && dice_.Chance(0.2)) {
        // A menu left open is closed again, as often by Escape as by a click beside it.
        if (dice_.Chance(0.5))
            desktop_.Press(Plain(Qt::Key_Escape, "\x1b"), "Escape", 0);
        else
            desktop_.ClickOn(frmMain->SB->Widget(), "field clicked");
        return;
    }
    if (desktop_.Away() && dice_.Chance(0.1)) {
        // The players come back to the game soon after they left it.
        desktop_.ComeBack();
        return;
    }
    // Read after the early returns above, and it decides which table of chances applies below.
    const bool running = frmMain->Timer1->Enabled();
    // About seven in ten of these open the About box; the rest is shared evenly between Alt+H and
    // a click on Help.
    if (running && AboutToWin() && dice_.Chance(0.2)) {
        // The match may end behind the About box, or with the Help menu open.
        if (dice_.Chance(0.7))
            OpenAbout();
        else if (dice_.Chance(0.5))
            desktop_.Press({Qt::Key_H, Qt::AltModifier, QStringLiteral("h")}, "Alt+H", 0);
        else
            desktop_.ClickCaption(frmMain->mnuHelp, "Help clicked");
        return;
    }
    const int roll = dice_.Below(1000);
    // While the game runs, 780 rolls in 1000 are timer ticks, so that play moves on between the
    // keys. Each way into the menus and the About box gets only 4.
    if (running) {
        if (roll < 780)
            clock_.AnyTick();
        else if (roll < 880)
            desktop_.Press(keys_.ChaseKey(), "chasing key");
        else if (roll < 965)
            desktop_.Press(keys_.AnyKey(), "key");
        else if (roll < 975)
            desktop_.Press(keys_.Letter("prfdg"[dice_.Below(5)]), "letter");
        else if (roll < 980)
            desktop_.ClickAt(window,
                QPoint(1 + dice_.Below(window->width() - 2), 30 + dice_.Below(window->height() - 31)),
                "main window clicked");
        else if (roll < 988)
            desktop_.FocusChange();
        else if (roll < 992)
            KeyboardMenu();
        else if (roll < 996)
            MouseMenu();
        else
            OpenAbout();
    } else {
        // With Timer1 stopped, p gets the largest share together with random keys, 350 each, so
        // that a paused game soon resumes. Menus come up more often than in play: 20 by keys and
        // 25 by mouse.
        if (roll < 350)
            desktop_.Press(Plain(Qt::Key_P, "p"), "p");
        else if (roll < 550)
            clock_.Tick(frmMain->Timer2, "Timer2 tick");
        else if (roll < 900)
            desktop_.Press(keys_.AnyKey(), "key");
        else if (roll < 920)
            desktop_.Press(keys_.Letter("prfdg"[dice_.Below(5)]), "letter");
        else if (roll < 940)
            desktop_.FocusChange();
        else if (roll < 960)
            KeyboardMenu();
        else if (roll < 985)
            MouseMenu();
        else
            OpenAbout();
    }
}

} // namespace robustness
