// SPDX-License-Identifier: MIT
// The movement tick: each ball's step, the walls that turn it, and a field made smaller under it.
#include "steering/unit/Kit.h"

#include "game/Rules.h"

#include <algorithm>

using namespace steering;

namespace {

// Checks the movement tick on two levels: the pure functions in rules with a table of places, and
// the form's Timer1Time called by hand, so that each call is exactly one tick and no clock is
// involved. A tick moves a ball by its step and then turns it by the walls at the new place, so
// the new direction shows in the following tick. The numbers rest on balls of 32 x 32 and on walls
// that act a few pixels inside the field's edge. SetField shrinks the field for the case where a
// ball ends up outside it.
void SetField(int width, int height)
{
    frmMain->SB->SetWidth(width);
    frmMain->SB->SetHeight(height);
}

TEST_F(Steering, WorkedExampleBouncesBetweenTopAndBottom)
{
    // Player 1 from its start place, step 4, going up.
    int lowestTop = 416, highestTop = 416;
    int turnsDown = 0, turnsUp = 0;
    // From 416 it takes 104 ticks of 4 to reach 0, then 112 down to 448 and 112 back up to 0. That
    // gives two turns at the top and one at the bottom.
    for (int tick = 0; tick < 104 + 112 + 112; ++tick) {
        const int before = P1Dir;
        frmMain->Timer1Time(frmMain->Timer1);
        const int top = frmMain->ShpBoll1->Top();
        lowestTop = std::min(lowestTop, top);
        highestTop = std::max(highestTop, top);
        EXPECT_EQ(frmMain->ShpBoll1->Left(), 16);
        if (before == 0 && P1Dir == 1) {
            ++turnsDown;
            EXPECT_EQ(top, 0);
        }
        if (before == 1 && P1Dir == 0) {
            ++turnsUp;
            EXPECT_EQ(top, 448);
        }
    }
    EXPECT_EQ(lowestTop, 0);
    EXPECT_EQ(highestTop, 448);
    EXPECT_EQ(turnsDown, 2);
    EXPECT_EQ(turnsUp, 1);
}

// One step and the turn after it. Left and top walls act at 2 or less. The right wall acts once
// left + 32 reaches width - 5: 532 + 32 = 564 = 569 - 5, while 531 is still clear. The bottom does
// the same with the height: 448 + 32 = 480 = 485 - 5. Where two walls are reached together, the
// top or bottom one decides.
struct WallCase {
    const char* what;
    rules::Size field;
    rules::Place from;
    int dir;
    int step;
    rules::Place to;
    int dirAfter;
};

// A 32 x 32 ball's step and the walls it then finds.
const WallCase wallCases[] = {
    {"step 16 from 18 ends at 2 and turns right", {569, 485}, {18, 200}, 2, 16, {2, 200}, 3},
    {"step 16 from 3 ends at -13 and turns right", {569, 485}, {3, 200}, 2, 16, {-13, 200}, 3},
    {"back from -13 to 3 next tick", {569, 485}, {-13, 200}, 3, 16, {3, 200}, 3},
    {"moving up along the left wall turns right", {569, 485}, {2, 200}, 0, 4, {2, 196}, 3},
    {"left 3 is clear of the left wall", {569, 485}, {7, 200}, 2, 4, {3, 200}, 2},
    {"top 2 turns down", {569, 485}, {200, 6}, 0, 4, {200, 2}, 1},
    {"top 3 is clear of the top wall", {569, 485}, {200, 7}, 0, 4, {200, 3}, 0},
    {"right wall at 532", {569, 485}, {528, 200}, 3, 4, {532, 200}, 2},
    {"531 is clear of the right wall", {569, 485}, {527, 200}, 3, 4, {531, 200}, 3},
    {"bottom wall at 448", {569, 485}, {200, 444}, 1, 4, {200, 448}, 0},
    {"447 is clear of the bottom wall", {569, 485}, {200, 443}, 1, 4, {200, 447}, 1},
    {"top-left corner leaves down", {569, 485}, {2, 4}, 0, 4, {2, 0}, 1},
    {"top-right corner leaves down", {569, 485}, {532, 4}, 0, 4, {532, 0}, 1},
    {"bottom-left corner leaves up", {569, 485}, {2, 444}, 1, 4, {2, 448}, 0},
    {"bottom-right corner leaves up", {569, 485}, {532, 444}, 1, 4, {532, 448}, 0},
    {"small field right wall at 156", {193, 277}, {152, 100}, 3, 4, {156, 100}, 2},
    {"small field 155 is clear", {193, 277}, {151, 100}, 3, 4, {155, 100}, 3},
    {"small field bottom wall at 240", {193, 277}, {100, 236}, 1, 4, {100, 240}, 0},
    {"small field 239 is clear", {193, 277}, {100, 235}, 1, 4, {100, 239}, 1},
    {"far beyond a shrunk field it comes back up first", {193, 277}, {400, 400}, 3, 4, {404, 400}, 0},
};

TEST(WallRule, StepThenTurnAwayFromTheWallsReached)
{
    for (const WallCase& c : wallCases) {
        SCOPED_TRACE(c.what);
        const rules::Place to = rules::Step(c.from, c.dir, c.step);
        EXPECT_EQ(to.left, c.to.left);
        EXPECT_EQ(to.top, c.to.top);
        // The walls are tested at the place after the step. From left 7 with step 4 the ball
        // stands at 3, which is clear, so it keeps its direction.
        EXPECT_EQ(rules::TurnAtWalls(to, {32, 32}, c.field, c.dir), c.dirAfter);
    }
}

TEST_F(Steering, EachBallMeetsOnlyItsOwnWalls)
{
    // One ball reaches the right wall while the other runs in the middle of the field.
    for (bool player1AtWall : {true, false}) {
        SCOPED_TRACE(player1AtWall ? "Player 1 at the wall" : "Player 2 at the wall");
        PutAt(frmMain->ShpBoll1, player1AtWall ? 528 : 200, 200);
        PutAt(frmMain->ShpBoll2, player1AtWall ? 200 : 528, 300);
        // Set again for each pass, because the first pass turns Player 1 to 2.
        P1Dir = P2Dir = 3;
        frmMain->Timer1Time(frmMain->Timer1);
        EXPECT_EQ(P1Dir, player1AtWall ? 2 : 3);
        EXPECT_EQ(P2Dir, player1AtWall ? 3 : 2);
    }
}

TEST_F(Steering, PlayerTwoUsesItsOwnStepAndDirection)
{
    PutAt(frmMain->ShpBoll2, 100, 100);
    P2Dir = 2;
    P2Speed = 8;
    P1Dir = 1;
    frmMain->Timer1Time(frmMain->Timer1);
    // Player 2 goes left by its own 8, from 100 to 92, while Player 1 goes down by its unchanged
    // 4, from 416 to 420.
    EXPECT_EQ(frmMain->ShpBoll2->Left(), 92);
    EXPECT_EQ(frmMain->ShpBoll1->Top(), 420);
}

TEST_F(Steering, KeyBetweenTicksCanPushABallThroughTheWall)
{
    PutAt(frmMain->ShpBoll1, 0, 200);
    P1Dir = 2;
    frmMain->Timer1Time(frmMain->Timer1);
    ASSERT_EQ(P1Dir, 3);
    // The first tick took the ball from 0 to -4 and turned it right. Each key press turns it left
    // again before the next tick, which steps first and turns afterwards, so it gets 4 further out
    // each time.
    for (int expected : {-8, -12}) {
        PressKey(frmMain->Widget(), Qt::Key_Left, Qt::NoModifier, QString());
        frmMain->Timer1Time(frmMain->Timer1);
        EXPECT_EQ(frmMain->ShpBoll1->Left(), expected);
        EXPECT_EQ(P1Dir, 3);
    }
}

TEST_F(Steering, BallBeyondTheFieldComesBackVerticallyFirst)
{
    // As after the field was made smaller under a ball far to the right and below.
    SetField(193, 277);
    PutAt(frmMain->ShpBoll1, 400, 400);
    P1Dir = 3;
    bool leftHorizontalFirst = false;
    int ticks = 0;
    // The same right and bottom limits as the wall rule: in this field, left below 156 and top
    // below 240.
    auto inside = [] {
        return frmMain->ShpBoll1->Left() + 32 < frmMain->SB->Width() - 5
            && frmMain->ShpBoll1->Top() + 32 < frmMain->SB->Height() - 5;
    };
    while (!inside() && ticks < 1000) {
        const bool beyondBottom = frmMain->ShpBoll1->Top() + 32 >= frmMain->SB->Height() - 5;
        const int leftBefore = frmMain->ShpBoll1->Left();
        frmMain->Timer1Time(frmMain->Timer1);
        // The first tick is exempt: the ball still goes right, from 400 to 404, and only then
        // turns up. After that it must not move sideways until its top has come from 400 to 236,
        // 41 ticks later.
        if (beyondBottom && ticks > 0 && frmMain->ShpBoll1->Left() != leftBefore)
            leftHorizontalFirst = true;
        ++ticks;
    }
    EXPECT_TRUE(inside());
    EXPECT_FALSE(leftHorizontalFirst);
    EXPECT_LT(ticks, 1000);
}

TEST_F(Steering, NewStepActsAtTheNextTick)
{
    frmMain->Timer1Time(frmMain->Timer1);
    EXPECT_EQ(frmMain->ShpBoll1->Top(), 412);
    P1Speed = 16;
    frmMain->Timer1Time(frmMain->Timer1);
    // 412 - 16: the speed is read afresh at each tick.
    EXPECT_EQ(frmMain->ShpBoll1->Top(), 396);
}

} // namespace
