// SPDX-License-Identifier: MIT
// Steering by keys: the state at start, each player's keys, a held key, and pausing.
#include "steering/unit/Kit.h"

#include <QTest>

using namespace steering;

namespace {

// Sends key events to the main form and reads the result from the global directions, the timers
// and the balls' places. The start state is pinned first, because later tests build on its
// numbers, such as Player 1's ball at left 16, top 416. Directions are coded 0 up, 1 down, 2 left
// and 3 right. A key only stores a direction; the balls move once Timer1 runs, which "p" switches
// on and off. Tests that need real movement let the event loop run and wait for a ball to change
// place.
TEST_F(Steering, StartStateAfterCreation)
{
    EXPECT_EQ(P1Dir, 0);
    EXPECT_EQ(P2Dir, 0);
    EXPECT_EQ(P1Speed, 4);
    EXPECT_EQ(P2Speed, 4);
    EXPECT_EQ(ScoutDX, 5);
    EXPECT_EQ(ScoutDY, 5);
    EXPECT_TRUE(Limit100);
    EXPECT_FALSE(Limit500);
    EXPECT_FALSE(Limit1000);
    EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("0"));
    EXPECT_EQ(frmMain->lblPlayer2pts->Caption(), QStringLiteral("0"));
    EXPECT_EQ(frmMain->lblGameEnds2->Caption(), QStringLiteral("100 points"));
    EXPECT_EQ(frmMain->SB->Width(), 569);
    EXPECT_EQ(frmMain->SB->Height(), 485);
    EXPECT_EQ(std::pair(frmMain->ShpBoll1->Left(), frmMain->ShpBoll1->Top()), std::pair(16, 416));
    EXPECT_EQ(std::pair(frmMain->ShpBoll2->Left(), frmMain->ShpBoll2->Top()), std::pair(64, 416));
    EXPECT_EQ(std::pair(frmMain->ShpBoll3->Left(), frmMain->ShpBoll3->Top()), std::pair(64, 16));
    EXPECT_FALSE(frmMain->Timer1->Enabled());
    EXPECT_FALSE(frmMain->Timer2->Enabled());
    EXPECT_FALSE(frmMain->Timer3->Enabled());
    EXPECT_TRUE(frmMain->mnuGameLevel1->Checked());
    EXPECT_FALSE(frmMain->mnuGameLevel2->Checked());
    EXPECT_FALSE(frmMain->mnuGameLevel3->Checked());
}

// One key press and the directions it should leave. Key and text are given separately because
// letters steer by the text they produce: Key_F with Shift but text "f" steers, Key_G without
// Shift but text "G" does not. Arrows have no text and steer with any modifier listed here, while
// Alt keeps a letter from steering.
struct KeyCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    int p1Dir; // -1: unchanged
    int p2Dir; // -1: unchanged
};

// Each case starts from directions that no key under test sets, so any change shows.
const KeyCase keyCases[] = {
    {"left arrow", Qt::Key_Left, Qt::NoModifier, "", 2, -1},
    {"up arrow", Qt::Key_Up, Qt::NoModifier, "", 0, -1},
    {"right arrow", Qt::Key_Right, Qt::NoModifier, "", 3, -1},
    {"down arrow", Qt::Key_Down, Qt::NoModifier, "", 1, -1},
    {"up arrow with Shift", Qt::Key_Up, Qt::ShiftModifier, "", 0, -1},
    {"right arrow with Ctrl", Qt::Key_Right, Qt::ControlModifier, "", 3, -1},
    {"left arrow with Alt", Qt::Key_Left, Qt::AltModifier, "", 2, -1},
    {"r", Qt::Key_R, Qt::NoModifier, "r", -1, 0},
    {"f", Qt::Key_F, Qt::NoModifier, "f", -1, 1},
    {"d", Qt::Key_D, Qt::NoModifier, "d", -1, 2},
    {"g", Qt::Key_G, Qt::NoModifier, "g", -1, 3},
    {"Shift+r gives R", Qt::Key_R, Qt::ShiftModifier, "R", -1, -1},
    {"Caps Lock g gives G", Qt::Key_G, Qt::NoModifier, "G", -1, -1},
    {"Caps Lock and Shift give f", Qt::Key_F, Qt::ShiftModifier, "f", -1, 1},
    {"Ctrl+d gives a control character", Qt::Key_D, Qt::ControlModifier, "\x04", -1, -1},
    {"Alt+d is a menu key", Qt::Key_D, Qt::AltModifier, "d", -1, -1},
    {"Alt+r is a menu key", Qt::Key_R, Qt::AltModifier, "r", -1, -1},
    {"Alt+p is a menu key", Qt::Key_P, Qt::AltModifier, "p", -1, -1},
    {"Alt+Shift+f is a menu key", Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier, "F", -1, -1},
    {"unknown key", Qt::Key_F5, Qt::NoModifier, "", -1, -1},
    {"a letter that steers nobody", Qt::Key_X, Qt::NoModifier, "x", -1, -1},
};

TEST_F(Steering, KeysSetOnlyTheirPlayersDirection)
{
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.what);
        // Up for Player 1 and down for Player 2 are set by no case that expects them changed.
        const int p1Start = c.p1Dir == 0 ? 1 : 0;
        // Player 2 normally starts at 1, and at 0 only where 1 is the expected result. For "f",
        // which expects 1, the start is 0, so a press that did nothing would be seen.
        const int p2Start = c.p2Dir == 1 ? 0 : 1;
        P1Dir = p1Start;
        P2Dir = p2Start;
        PressKey(frmMain->Widget(), c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(P1Dir, c.p1Dir < 0 ? p1Start : c.p1Dir);
        EXPECT_EQ(P2Dir, c.p2Dir < 0 ? p2Start : c.p2Dir);
        // No case may start the game, which is what shows that Alt+p does not act as the pause
        // key.
        EXPECT_FALSE(frmMain->Timer1->Enabled());
    }
}

TEST_F(Steering, AutoRepeatSetsTheDirectionAgain)
{
    P1Dir = 0;
    for (int i = 0; i < 3; ++i) {
        RepeatKey(frmMain->Widget(), Qt::Key_Left, Qt::NoModifier);
        EXPECT_EQ(P1Dir, 2);
        // Back to up, so that the next repeat has to set left anew instead of finding it still
        // there.
        P1Dir = 0;
    }
}

TEST_F(Steering, PTogglesBothTimersAndLeavesTheRedrawTimerAlone)
{
    // Timer2 is off at start. Switched on here, it would show a "p" that wrongly stopped it along
    // with the other two.
    frmMain->Timer2->SetEnabled(true);
    const bool expected[] = {true, false, true, false};
    for (bool running : expected) {
        PressKey(frmMain->Widget(), Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
        EXPECT_EQ(frmMain->Timer1->Enabled(), running);
        EXPECT_EQ(frmMain->Timer3->Enabled(), running);
        EXPECT_TRUE(frmMain->Timer2->Enabled());
    }
    // The fourth press left the timers off, so a capital P that toggled them would turn Timer1 on.
    PressKey(frmMain->Widget(), Qt::Key_P, Qt::ShiftModifier, QStringLiteral("P"));
    EXPECT_FALSE(frmMain->Timer1->Enabled());
}

TEST_F(Steering, DirectionKeysWhilePausedMoveNothingUntilP)
{
    PressKey(frmMain->Widget(), Qt::Key_Right, Qt::NoModifier, QString());
    PressKey(frmMain->Widget(), Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    // Paused, the movement timer delivers nothing, however long the event loop runs.
    LetIntervalsPass(frmMain->Timer1->Interval(), 5);
    EXPECT_EQ(frmMain->ShpBoll1->Left(), 16);
    EXPECT_EQ(frmMain->ShpBoll2->Left(), 64);
    PressKey(frmMain->Widget(), Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    // The directions stored during the pause take effect now: with step 4 the first tick brings
    // ball 1 from 16 to 20 and ball 2 from 64 to 60. The wait runs the event loop, without which
    // the timer could not fire.
    EXPECT_TRUE(QTest::qWaitFor([] { return frmMain->ShpBoll1->Left() > 16 && frmMain->ShpBoll2->Left() < 64; }, 5000));
    EXPECT_EQ(frmMain->ShpBoll1->Top(), 416);
}

TEST_F(Steering, FirstPAfterStartSendsBothBallsUp)
{
    // No direction key comes first, so both balls follow their start direction 0, up.
    PressKey(frmMain->Widget(), Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    ASSERT_TRUE(QTest::qWaitFor([] { return frmMain->ShpBoll1->Top() < 416 && frmMain->ShpBoll2->Top() < 416; }, 5000));
    EXPECT_EQ(frmMain->ShpBoll1->Left(), 16);
    EXPECT_EQ(frmMain->ShpBoll2->Left(), 64);
}

} // namespace
