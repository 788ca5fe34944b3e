// SPDX-License-Identifier: MIT
// Qt's keys to Windows virtual-key codes: letters, digits and function keys by range,
// the rest by a table.
#include "vcl/Keys.h"

#include <Qt>

namespace vcl {

// The three ranges are tried first and the table takes what is left; no state is kept, so one Qt
// key gives the same code at every call.
Word VirtualKeyOf(int qtKey)
{
    // Qt numbers the letters in a row, so the distance from Key_A carries over: Key_C lies 2 past
    // it and gives 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return Word(65 + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return Word(48 + (qtKey - Qt::Key_0));
    // Key_F5 gives 116 and Key_F24 gives 135; Qt's keys from F25 on fall through to the table,
    // which has no row for them, and end as 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return Word(112 + (qtKey - Qt::Key_F1));
    struct Pair {
        int qt;
        Word vk;
    };
    // Tab and Backtab share 9, Return and Enter share 13, so the code alone cannot tell them
    // apart.
    static constexpr Pair table[] = {
        {Qt::Key_Backspace, 8},
        {Qt::Key_Tab, 9},
        {Qt::Key_Backtab, 9},
        {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},
        {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20},
        {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},
        {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},
        {Qt::Key_Print, 44},
        {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
        {Qt::Key_Meta, 91},
        {Qt::Key_Menu, 93},
        {Qt::Key_NumLock, 144},
        {Qt::Key_ScrollLock, 145},
        {Qt::Key_Semicolon, 186},
        {Qt::Key_Equal, 187},
        {Qt::Key_Comma, 188},
        {Qt::Key_Minus, 189},
        {Qt::Key_Period, 190},
        {Qt::Key_Slash, 191},
        {Qt::Key_QuoteLeft, 192},
        {Qt::Key_BracketLeft, 219},
        {Qt::Key_Backslash, 220},
        {Qt::Key_BracketRight, 221},
        {Qt::Key_Apostrophe, 222},
    };
    for (const Pair& pair : table)
        if (pair.qt == qtKey)
            return pair.vk;
    return 0;
}

} // namespace vcl
