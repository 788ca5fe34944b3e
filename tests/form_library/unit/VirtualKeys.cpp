// SPDX-License-Identifier: MIT
// Qt's keys to the Windows virtual-key codes that the windows' key handlers read.
#include "vcl/Keys.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* name;
    int qtKey;
    vcl::Word virtualKey;
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class VirtualKey : public ::testing::TestWithParam<KeyCase> { };

TEST_P(VirtualKey, IsTheWindowsCodeOfTheKey) { EXPECT_EQ(vcl::VirtualKeyOf(GetParam().qtKey), GetParam().virtualKey); }

// The ends of each range, the keys the game reads, and a few that only share a code.
INSTANTIATE_TEST_SUITE_P(Keys, VirtualKey,
    ::testing::Values(KeyCase{"A", Qt::Key_A, 65}, KeyCase{"Z", Qt::Key_Z, 90}, KeyCase{"Digit0", Qt::Key_0, 48},
        KeyCase{"Digit9", Qt::Key_9, 57}, KeyCase{"F1", Qt::Key_F1, 112}, KeyCase{"F24", Qt::Key_F24, 135},
        KeyCase{"Left", Qt::Key_Left, vcl::VK_LEFT}, KeyCase{"Up", Qt::Key_Up, vcl::VK_UP},
        KeyCase{"Right", Qt::Key_Right, vcl::VK_RIGHT}, KeyCase{"Down", Qt::Key_Down, vcl::VK_DOWN},
        KeyCase{"Return", Qt::Key_Return, 13}, KeyCase{"KeypadEnter", Qt::Key_Enter, 13},
        KeyCase{"Tab", Qt::Key_Tab, 9}, KeyCase{"ShiftTab", Qt::Key_Backtab, 9}, KeyCase{"Escape", Qt::Key_Escape, 27},
        KeyCase{"Space", Qt::Key_Space, 32}, KeyCase{"Shift", Qt::Key_Shift, 16}, KeyCase{"Alt", Qt::Key_Alt, 18},
        KeyCase{"Semicolon", Qt::Key_Semicolon, 186}, KeyCase{"Apostrophe", Qt::Key_Apostrophe, 222},
        KeyCase{"LowercaseLetterHasNoCode", 'a', 0}, KeyCase{"VolumeUpHasNoCode", Qt::Key_VolumeUp, 0},
        KeyCase{"F25HasNoCode", Qt::Key_F25, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& test) { return std::string(test.param.name); });

} // namespace
