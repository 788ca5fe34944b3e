// SPDX-License-Identifier: MIT
// The keys the players press in the robustness run, chosen at random.
#include "program/random/Keys.h"

namespace robustness {

// The letter must lie in a to z, since key, capital and control character are all worked out from
// its distance to a. For r, Ctrl types character 18 (114 - 97 + 1), which steers nothing. Rolls 5
// and 6 both give the plain letter, two chances in seven.
Keystroke Keys::Letter(char lower)
{
    const int key = Qt::Key_A + (lower - 'a');
    const QString small{QLatin1Char(lower)};
    const QString capital{QLatin1Char(char(lower - 'a' + 'A'))};
    switch (dice_.Below(7)) {
    case 0: return {key, Qt::ShiftModifier, capital};
    case 1: return {key, Qt::NoModifier, capital}; // Caps Lock
    case 2: return {key, Qt::ShiftModifier, small}; // Caps Lock and Shift
    case 3: return {key, Qt::ControlModifier, QString(QChar(lower - 'a' + 1))};
    case 4: return {key, Qt::AltModifier, small};
    default: return {key, Qt::NoModifier, small};
    }
}

// Four equal shares: an arrow, one of the game's own letters, any letter, and the rest. The game's
// letters get a share of their own because among all 26 they would seldom come up.
Keystroke Keys::AnyKey()
{
    static const int arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
    static const Qt::KeyboardModifiers held[]
        = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    static const char game[] = {'r', 'f', 'd', 'g', 'p'};
    // The text stays the same whatever modifier is drawn with the key, so Shift with 5 still types
    // 5.
    static const struct {
        int key;
        const char* text;
    } others[] = {{Qt::Key_Escape, "\x1b"}, {Qt::Key_Space, " "}, {Qt::Key_Return, "\r"}, {Qt::Key_Tab, "\t"},
        {Qt::Key_Backspace, "\b"}, {Qt::Key_F1, ""}, {Qt::Key_F10, ""}, {Qt::Key_F12, ""}, {Qt::Key_Home, ""},
        {Qt::Key_PageDown, ""}, {Qt::Key_Insert, ""}, {Qt::Key_Delete, "\x7f"}, {Qt::Key_Shift, ""},
        {Qt::Key_CapsLock, ""}, {Qt::Key_Control, ""}, {Qt::Key_Alt, ""}, {Qt::Key_Menu, ""}, {Qt::Key_NumLock, ""},
        {Qt::Key_5, "5"}, {Qt::Key_Minus, "-"}, {Qt::Key_unknown, ""}};
    switch (dice_.Below(4)) {
    case 0: return {arrows[dice_.Below(4)], held[dice_.Below(4)], QString()};
    case 1: return Letter(game[dice_.Below(5)]);
    case 2: return Letter(char('a' + dice_.Below(26)));
    default:
        // Half of this share takes a key from the table, the other half a bare character from 1 to
        // 255. Character 112 is a p, so it counts as the pause key although its key code is
        // unknown.
        if (dice_.Chance(0.5)) {
            const auto& other = others[dice_.Below(int(std::size(others)))];
            return {other.key, held[dice_.Below(4)], QString::fromLatin1(other.text)};
        }
        // Any character of the 8-bit set, as a foreign layout might type it.
        return {Qt::Key_unknown, Qt::NoModifier, QString(QChar(1 + dice_.Below(255)))};
    }
}

// Picks one of the two balls at random and steers it toward the Scout along the axis where they
// are farther apart.
Keystroke Keys::ChaseKey()
{
    const bool first = dice_.Chance(0.5);
    const TImage* ball = first ? frmMain->ShpBoll1 : frmMain->ShpBoll2;
    const TImage* scout = frmMain->ShpBoll3;
    const int dx = scout->Left() + 8 - (ball->Left() + 16);
    const int dy = scout->Top() + 8 - (ball->Top() + 16);
    // The way uses the game's own direction numbers, 0 up, 1 down, 2 left, 3 right, and both
    // tables below must keep that order. With dx -30 and dy 10 it is 2, Left or d; equal distances
    // go by dy, and no distance at all gives 1.
    const int way = std::abs(dx) > std::abs(dy) ? (dx < 0 ? 2 : 3) : (dy < 0 ? 0 : 1);
    static const int arrows[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    static const char letters[] = {'r', 'f', 'd', 'g'};
    if (first)
        return Plain(arrows[way]);
    return {Qt::Key_A + (letters[way] - 'a'), Qt::NoModifier, QString(QLatin1Char(letters[way]))};
}

Keystroke Keys::MenuKey()
{
    // An entry listed twice is drawn twice as often. E is left out, as it has its own rare roll
    // below.
    static const Keystroke keys[] = {Plain(Qt::Key_Down), Plain(Qt::Key_Down), Plain(Qt::Key_Up), Plain(Qt::Key_Left),
        Plain(Qt::Key_Right), Plain(Qt::Key_Right), Plain(Qt::Key_Return, "\r"), Plain(Qt::Key_Return, "\r"),
        Plain(Qt::Key_Escape, "\x1b"), Plain(Qt::Key_Space, " "), Plain(Qt::Key_Home), Plain(Qt::Key_End),
        Plain(Qt::Key_Tab, "\t"), Plain(Qt::Key_N, "n"), Plain(Qt::Key_O, "o"), Plain(Qt::Key_A, "a"),
        Plain(Qt::Key_G, "g"), Plain(Qt::Key_H, "h"), Plain(Qt::Key_P, "p"), Plain(Qt::Key_F10),
        {Qt::Key_G, Qt::AltModifier, QStringLiteral("g")}, {Qt::Key_H, Qt::AltModifier, QStringLiteral("h")},
        Plain(Qt::Key_Alt)};
    // Exit is chosen now and then, not at every second menu.
    if (dice_.Chance(0.003))
        return Plain(Qt::Key_E, "e");
    return keys[dice_.Below(int(std::size(keys)))];
}

} // namespace robustness
