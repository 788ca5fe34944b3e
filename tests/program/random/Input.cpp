// SPDX-License-Identifier: MIT
// What the robustness run does next on the main window: keys, the menus by keys and by mouse, one step.
#include "program/random/Robustness.h"

namespace robustness {

// A letter as the keyboard types it with Shift, Caps Lock, Ctrl or Alt in play.
Keystroke Robustness::Letter(char lower)
{
    const int key = Qt::Key_A + (lower - 'a');
    const QString small{QLatin1Char(lower)};
    const QString capital{QLatin1Char(char(lower - 'a' + 'A'))};
    switch (Below(7)) {
    case 0: return {key, Qt::ShiftModifier, capital};
    case 1: return {key, Qt::NoModifier, capital}; // Caps Lock
    case 2: return {key, Qt::ShiftModifier, small}; // Caps Lock and Shift
    case 3: return {key, Qt::ControlModifier, QString(QChar(lower - 'a' + 1))};
    case 4: return {key, Qt::AltModifier, small};
    default: return {key, Qt::NoModifier, small};
    }
}

Keystroke Robustness::AnyKey()
{
    static const int arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
    static const Qt::KeyboardModifiers held[]
        = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    static const char game[] = {'r', 'f', 'd', 'g', 'p'};
    static const struct {
        int key;
        const char* text;
    } others[] = {{Qt::Key_Escape, "\x1b"}, {Qt::Key_Space, " "}, {Qt::Key_Return, "\r"}, {Qt::Key_Tab, "\t"},
        {Qt::Key_Backspace, "\b"}, {Qt::Key_F1, ""}, {Qt::Key_F10, ""}, {Qt::Key_F12, ""}, {Qt::Key_Home, ""},
        {Qt::Key_PageDown, ""}, {Qt::Key_Insert, ""}, {Qt::Key_Delete, "\x7f"}, {Qt::Key_Shift, ""},
        {Qt::Key_CapsLock, ""}, {Qt::Key_Control, ""}, {Qt::Key_Alt, ""}, {Qt::Key_Menu, ""}, {Qt::Key_NumLock, ""},
        {Qt::Key_5, "5"}, {Qt::Key_Minus, "-"}, {Qt::Key_unknown, ""}};
    switch (Below(4)) {
    case 0: return {arrows[Below(4)], held[Below(4)], QString()};
    case 1: return Letter(game[Below(5)]);
    case 2: return Letter(char('a' + Below(26)));
    default:
        if (Chance(0.5)) {
            const auto& other = others[Below(int(std::size(others)))];
            return {other.key, held[Below(4)], QString::fromLatin1(other.text)};
        }
        // Any character of the 8-bit set, as a foreign layout might type it.
        return {Qt::Key_unknown, Qt::NoModifier, QString(QChar(1 + Below(255)))};
    }
}

// Players who chase the Scout, so that matches end and the end-of-match box opens.
Keystroke Robustness::ChaseKey()
{
    const bool first = Chance(0.5);
    const TImage* ball = first ? frmMain->ShpBoll1 : frmMain->ShpBoll2;
    const TImage* scout = frmMain->ShpBoll3;
    const int dx = scout->Left() + 8 - (ball->Left() + 16);
    const int dy = scout->Top() + 8 - (ball->Top() + 16);
    const int way = std::abs(dx) > std::abs(dy) ? (dx < 0 ? 2 : 3) : (dy < 0 ? 0 : 1);
    static const int arrows[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    static const char letters[] = {'r', 'f', 'd', 'g'};
    if (first)
        return Plain(arrows[way]);
    return {Qt::Key_A + (letters[way] - 'a'), Qt::NoModifier, QString(QLatin1Char(letters[way]))};
}

// A ball one point short of the limit close to the Scout: the moment to open the
// About box if the match is to end behind it.
bool Robustness::AboutToWin() const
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

Keystroke Robustness::MenuKey()
{
    static const Keystroke keys[] = {Plain(Qt::Key_Down), Plain(Qt::Key_Down), Plain(Qt::Key_Up), Plain(Qt::Key_Left),
        Plain(Qt::Key_Right), Plain(Qt::Key_Right), Plain(Qt::Key_Return, "\r"), Plain(Qt::Key_Return, "\r"),
        Plain(Qt::Key_Escape, "\x1b"), Plain(Qt::Key_Space, " "), Plain(Qt::Key_Home), Plain(Qt::Key_End),
        Plain(Qt::Key_Tab, "\t"), Plain(Qt::Key_N, "n"), Plain(Qt::Key_O, "o"), Plain(Qt::Key_A, "a"),
        Plain(Qt::Key_G, "g"), Plain(Qt::Key_H, "h"), Plain(Qt::Key_P, "p"), Plain(Qt::Key_F10),
        {Qt::Key_G, Qt::AltModifier, QStringLiteral("g")}, {Qt::Key_H, Qt::AltModifier, QStringLiteral("h")},
        Plain(Qt::Key_Alt)};
    // Exit is chosen now and then, not at every second menu.
    if (Chance(0.003))
        return Plain(Qt::Key_E, "e");
    return keys[Below(int(std::size(keys)))];
}

void Robustness::KeyboardMenu()
{
    ++menusByKeys_;
    checkpointDue_ = true;
    static const Keystroke openers[]
        = {{Qt::Key_G, Qt::AltModifier, QStringLiteral("g")}, {Qt::Key_G, Qt::AltModifier, QStringLiteral("g")},
            {Qt::Key_H, Qt::AltModifier, QStringLiteral("h")}, Plain(Qt::Key_Alt), Plain(Qt::Key_F10)};
    Press(openers[Below(int(std::size(openers)))], "menu opened by keys", 0);
    const int keys = Below(6);
    for (int i = 0; i < keys && Going(); ++i)
        Press(MenuKey(), "key in the menus", 0);
}

// A visible item of an open menu, Exit seldom.
QAction* Robustness::AnyItem(QMenu* menu)
{
    std::vector<QAction*> items;
    for (QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator() && action != frmMain->mnuGameExit->Action())
            items.push_back(action);
    if (Chance(0.003) && menu->actions().contains(frmMain->mnuGameExit->Action()))
        return frmMain->mnuGameExit->Action();
    return items.empty() ? nullptr : items[Below(int(items.size()))];
}

void Robustness::ClickCaption(TMenuItem* top, const char* what)
{
    QMenuBar* bar = frmMain->MainMenu1->Bar();
    ClickAt(bar, bar->actionGeometry(top->Action()).center(), what);
}

void Robustness::MouseMenu()
{
    ++menusByMouse_;
    checkpointDue_ = true;
    ClickCaption(Chance(0.6) ? frmMain->mnuGame : frmMain->mnuHelp, "menu opened by a click");
    const int clicks = 1 + Below(3);
    for (int i = 0; i < clicks && Going(); ++i) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        int roll = Below(10);
        // A new game throws the match away: the players think twice before they choose one.
        if (roll < 7 && menu == frmMain->mnuNewGame->Menu() && Chance(0.6))
            roll = 9;
        if (roll < 7) {
            if (QAction* item = AnyItem(menu))
                ClickAt(menu, menu->actionGeometry(item).center(), "menu item clicked");
        } else if (roll < 8) {
            ClickCaption(Chance(0.5) ? frmMain->mnuGame : frmMain->mnuHelp, "menu bar clicked with a menu open");
        } else if (roll < 9) {
            ClickOn(frmMain->SB->Widget(), "field clicked with a menu open");
        } else {
            Press(Plain(Qt::Key_Escape, "\x1b"), "Escape in a menu", 0);
        }
    }
}

// Help, About, by keys or by mouse.
void Robustness::OpenAbout()
{
    checkpointDue_ = true;
    if (Chance(0.5)) {
        Press({Qt::Key_H, Qt::AltModifier, QStringLiteral("h")}, "Alt+H", 0);
        Press(Chance(0.5) ? Plain(Qt::Key_A, "a") : Plain(Qt::Key_Return, "\r"), "About chosen by keys", 0);
    } else {
        ClickCaption(frmMain->mnuHelp, "Help clicked");
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            ClickAt(menu, menu->actionGeometry(frmMain->mnuAboutBlobrush->Action()).center(), "About clicked");
    }
}

void Robustness::Step()
{
    QWidget* window = frmMain->Widget();
    if (QApplication::activePopupWidget() && Chance(0.2)) {
        // A menu left open is closed again, as often by Escape as by a click beside it.
        if (Chance(0.5))
            Press(Plain(Qt::Key_Escape, "\x1b"), "Escape", 0);
        else
            ClickOn(frmMain->SB->Widget(), "field clicked");
        return;
    }
    if (away_ && Chance(0.1)) {
        // The players come back to the game soon after they left it.
        ComeBack();
        return;
    }
    const bool running = frmMain->Timer1->Enabled();
    if (running && AboutToWin() && Chance(0.2)) {
        // The match may end behind the About box, or with the Help menu open.
        if (Chance(0.7))
            OpenAbout();
        else if (Chance(0.5))
            Press({Qt::Key_H, Qt::AltModifier, QStringLiteral("h")}, "Alt+H", 0);
        else
            ClickCaption(frmMain->mnuHelp, "Help clicked");
        return;
    }
    const int roll = Below(1000);
    if (running) {
        if (roll < 780)
            AnyTick();
        else if (roll < 880)
            Press(ChaseKey(), "chasing key");
        else if (roll < 965)
            Press(AnyKey(), "key");
        else if (roll < 975)
            Press(Letter("prfdg"[Below(5)]), "letter");
        else if (roll < 980)
            ClickAt(window, QPoint(1 + Below(window->width() - 2), 30 + Below(window->height() - 31)),
                "main window clicked");
        else if (roll < 988)
            FocusChange();
        else if (roll < 992)
            KeyboardMenu();
        else if (roll < 996)
            MouseMenu();
        else
            OpenAbout();
    } else {
        if (roll < 350)
            Press(Plain(Qt::Key_P, "p"), "p");
        else if (roll < 550)
            Tick(frmMain->Timer2, "Timer2 tick");
        else if (roll < 900)
            Press(AnyKey(), "key");
        else if (roll < 920)
            Press(Letter("prfdg"[Below(5)]), "letter");
        else if (roll < 940)
            FocusChange();
        else if (roll < 960)
            KeyboardMenu();
        else if (roll < 985)
            MouseMenu();
        else
            OpenAbout();
    }
}

} // namespace robustness
