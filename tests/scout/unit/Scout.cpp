// SPDX-License-Identifier: MIT
// The Scout: its bounce, contact scoring, and the "Totally screwed" redraws.
#include "support/unit/Fixture.h"

#include "game/GameState.h"
#include "game/Random.h"
#include "game/Rules.h"

#include <QTest>

namespace {

using Scout = ProgramTest;

// Both players' balls far from the Scout, so no point muddles a bounce case.
void ParkPlayers()
{
    // Tests that send the Scout across the whole field must move the balls again, as these places
    // lie inside the start field.
    ProgramTest::PutAt(frmMain->ShpBoll1, 500, 400);
    ProgramTest::PutAt(frmMain->ShpBoll2, 500, 300);
}

// Calls the timer's handler directly, so a test gets exactly one move per call, with no waiting
// and whether or not the game is paused.
void Tick() { frmMain->Timer3Timer(frmMain->Timer3); }

// The Scout starts at (64, 16) with both steps 5, so one tick takes it to (69, 21).
TEST_F(Scout, FirstTickFromTheStart)
{
    Tick();
    EXPECT_EQ(frmMain->ShpBoll3->Left(), 69);
    EXPECT_EQ(frmMain->ShpBoll3->Top(), 21);
}

// place is a left or a top, and fieldSize the width or height that goes with it; stepAfter is the
// step Bounce must return, with its sign turned or kept.
struct BounceCase {
    const char* what;
    int place, step, fieldSize;
    int stepAfter;
};

// One axis of the 16-pixel Scout. In the start field, 569 x 485, it turns when its right
// edge would reach 569, its bottom edge 485; in the Small one, 193 x 277.
const BounceCase bounceCases[] = {
    {"left 5 with -5 looks ahead to 0 and flips", 5, -5, 569, 5},
    {"left 6 with -5 moves to 1 first", 6, -5, 569, -5},
    {"from 1 it flips and is back at 6", 1, -5, 569, 5},
    {"top 5 with -5 flips", 5, -5, 485, 5},
    {"right edge landing exactly on the width flips", 548, 5, 569, -5},
    {"one pixel short of the width does not", 547, 5, 569, 5},
    {"bottom edge landing exactly on the height flips", 464, 5, 485, -5},
    {"one pixel short of the height does not", 463, 5, 485, 5},
    {"a big step turns early too", 540, 20, 569, -20},
    {"heading away from the far edge it goes on", 548, -5, 569, -5},
    {"beyond a shrunk field heading out it turns back", 400, 5, 193, -5},
    {"beyond a shrunk field heading back it goes on", 400, -5, 193, -5},
    {"its far edge on a shrunk field's edge it goes on back", 177, -20, 193, -20},
    {"its far edge on a shrunk field's edge it turns back", 177, 20, 193, -20},
    {"just inside a shrunk field it bounces as usual", 176, 5, 193, -5},
    {"far beyond a shrunk field's bottom it heads up", 460, 3, 277, -3},
};

// Bounce needs no window, so this is a plain TEST. Near edge: 5 - 5 = 0 turns, 6 - 5 = 1 does not.
// Far edge: 548 + 16 + 5 = 569 turns, 547 + 16 + 5 = 568 does not. A Scout already beyond the far
// edge keeps a step that leads back; turning it there would send it out again.
TEST(ScoutBounce, LooksOneStepAheadAndComesBackFromBeyond)
{
    for (const BounceCase& c : bounceCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rules::Bounce(c.place, 16, c.step, c.fieldSize), c.stepAfter);
    }
}

// Both axes reach their edge at once: 548 + 16 + 5 = 569 and 464 + 16 + 5 = 485. The turned step
// is used in the same tick, hence 543 and 459 rather than a tick spent standing still.
TEST_F(Scout, ACornerTurnsBothStepsInOneTick)
{
    ParkPlayers();
    PutAt(frmMain->ShpBoll3, 548, 464);
    Tick();
    EXPECT_EQ(frmMain->ShpBoll3->Left(), 543);
    EXPECT_EQ(frmMain->ShpBoll3->Top(), 459);
    EXPECT_EQ(ScoutDX, -5);
    EXPECT_EQ(ScoutDY, -5);
}

// The balls go outside the field here because the Scout roams all over it. Its place carries over
// from one step size to the next, so the later sizes start from wherever the one before ended.
TEST_F(Scout, StaysInsideTheFieldWhileBouncing)
{
    ParkPlayers();
    PutAt(frmMain->ShpBoll1, -200, -200);
    PutAt(frmMain->ShpBoll2, -200, -200);
    for (int step : {2, 5, 15, 22}) {
        ScoutDX = step;
        ScoutDY = -step;
        for (int i = 0; i < 2000; ++i) {
            Tick();
            const int left = frmMain->ShpBoll3->Left(), top = frmMain->ShpBoll3->Top();
            // 1 is the lowest place allowed, because a step that would land on 0 is turned first.
            ASSERT_GE(left, 1);
            ASSERT_GE(top, 1);
            ASSERT_LT(left + 16, 569);
            ASSERT_LT(top + 16, 485);
        }
    }
}

// The Scout's place and its steps at the moment the field is already small.
struct OutsideCase {
    const char* what;
    int left, top, dx, dy;
};

// The field shrinks to Small (193 x 277) with the Scout beyond its new edges.
const OutsideCase outsideCases[] = {
    {"beyond the right edge heading right", 400, 100, 5, 5},
    {"beyond the right edge heading left", 400, 100, -5, 5},
    {"beyond the bottom edge heading up", 100, 400, 5, -10},
    {"beyond both edges", 540, 460, 22, -3},
    {"just on the right edge with a big step", 180, 100, -20, 2},
};

// The field is shrunk once for all cases; each case then sets its own place and steps. Heading
// right from 400, the Scout turns at the first tick and is inside after 45, at 400 - 45 * 5 = 175.
TEST_F(Scout, ComesBackWhenTheFieldShrinksUnderIt)
{
    ParkPlayers();
    frmMain->SB->SetWidth(193);
    frmMain->SB->SetHeight(277);
    for (const OutsideCase& c : outsideCases) {
        SCOPED_TRACE(c.what);
        PutAt(frmMain->ShpBoll3, c.left, c.top);
        ScoutDX = c.dx;
        ScoutDY = c.dy;
        int ticks = 0;
        // Looks at the far edges only, the ones that moved; the near ones are checked after the
        // return.
        auto inside = [] { return frmMain->ShpBoll3->Left() + 16 < 193 && frmMain->ShpBoll3->Top() + 16 < 277; };
        // The limit makes a Scout that never comes back fail the test instead of hanging it.
        while (!inside() && ticks < 500)
            Tick(), ++ticks;
        ASSERT_TRUE(inside());
        // Back in, it bounces as usual and never leaves again.
        for (int i = 0; i < 500; ++i) {
            Tick();
            ASSERT_TRUE(inside());
            ASSERT_GE(frmMain->ShpBoll3->Left(), 1);
            ASSERT_GE(frmMain->ShpBoll3->Top(), 1);
        }
        // Coming back and bouncing may change a step's sign but not its size.
        EXPECT_EQ(std::abs(ScoutDX), std::abs(c.dx));
        EXPECT_EQ(std::abs(ScoutDY), std::abs(c.dy));
    }
}

struct ContactCase {
    const char* what;
    int dx, dy; // ball centre minus Scout centre
    bool touches;
};

// The limit is 24 * 24 = 576 on the squared distance, inclusive, so 577 is already a miss.
const ContactCase contactCases[] = {
    {"24 across", 24, 0, true},
    {"24 down", 0, 24, true},
    {"24 to the left", -24, 0, true},
    {"24 up", 0, -24, true},
    {"24 across and 1 down: squared distance 577", 24, 1, false},
    {"17 across and 17 down: squared distance 578", 17, 17, false},
    {"16 across and 17 down: squared distance 545", 16, 17, true},
    {"centres together", 0, 0, true},
    {"25 across", 25, 0, false},
};

// Touches takes top left corners, so the offsets between centres are turned back into places: for
// 24 across, the ball's left is 208 + 24 - 16 = 216 and its centre 232.
TEST(Contact, TwentyFourPixelsBetweenCentres)
{
    for (const ContactCase& c : contactCases) {
        SCOPED_TRACE(c.what);
        // The Scout at (200, 200) has its centre at (208, 208); a ball's centre is 16 in.
        EXPECT_EQ(rules::Touches({208 + c.dx - 16, 208 + c.dy - 16}, {200, 200}), c.touches);
    }
}

struct FarCase {
    const char* what;
    rules::Place ball, scout;
};

// Centres so far apart that their squares, summed in 32 bits, would wrap round to a touch.
const FarCase farCases[] = {
    {"65536 to the right: the square is 2 to the 32", {65536 - 8, -8}, {0, 0}},
    {"65536 below", {-8, 65536 - 8}, {0, 0}},
    {"far beyond the left wall", {-65536 - 8, -8}, {0, 0}},
    {"the Scout far beyond the right wall", {-8, -8}, {65536, 0}},
    {"two squares that pass 2 to the 31 together", {46341 - 8, 46340 - 8}, {0, 0}},
};

// 65536 squared wraps to 0 in 32 bits, which would look like centres together. In the last case
// 46341 and 46340 squared add up to 4294883881, which as a signed 32-bit number is negative and so
// below 576.
TEST(Contact, NoTouchFromFarBeyondAWall)
{
    for (const FarCase& c : farCases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(rules::Touches(c.ball, c.scout));
    }
}

TEST_F(Scout, PointsCountWhereTheScoutHasMoved)
{
    // The Scout goes from (195, 195) to (200, 200). Player 1's ball touches it only after
    // the move, Player 2's only before it.
    PutAt(frmMain->ShpBoll3, 195, 195);
    // Centre (232, 208): 24 from the Scout's new centre (208, 208), but 29 across and 5 down from
    // its old one (203, 203).
    PutAt(frmMain->ShpBoll1, 208 + 24 - 16, 208 - 16);
    // Centre (179, 203): 24 from the old centre, 29 across and 5 down from the new one.
    PutAt(frmMain->ShpBoll2, 203 - 24 - 16, 203 - 16);
    Tick();
    ASSERT_EQ(frmMain->ShpBoll3->Left(), 200);
    EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("1"));
    EXPECT_EQ(frmMain->lblPlayer2pts->Caption(), QStringLiteral("0"));
}

// After the move the Scout's centre is (208, 208), with the balls' centres 12 to its left and 12
// to its right, so one player's point must not keep the other from scoring.
TEST_F(Scout, BothPlayersScoreInTheSameTick)
{
    PutAt(frmMain->ShpBoll3, 195, 195);
    PutAt(frmMain->ShpBoll1, 180, 192);
    PutAt(frmMain->ShpBoll2, 204, 192);
    Tick();
    EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("1"));
    EXPECT_EQ(frmMain->lblPlayer2pts->Caption(), QStringLiteral("1"));
}

TEST_F(Scout, EveryTickOfContactIsAPoint)
{
    // The ball rides along with the Scout for 40 ticks; scores pass 9 and 10 on the way.
    PutAt(frmMain->ShpBoll3, 100, 100);
    for (int i = 0; i < 40; ++i) {
        // Puts the ball's centre where the Scout's will be after the tick. This needs a Scout that
        // does not bounce on the way: 40 ticks of 5 take it from 100 to 300, well inside the
        // field.
        PutAt(frmMain->ShpBoll1, frmMain->ShpBoll3->Left() + ScoutDX - 8, frmMain->ShpBoll3->Top() + ScoutDY - 8);
        Tick();
    }
    EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("40"));
}

TEST_F(Scout, NoPointsWhilePaused)
{
    PutAt(frmMain->ShpBoll3, 100, 100);
    // The centres coincide at (108, 108), so a single tick of the game would score.
    PutAt(frmMain->ShpBoll1, 92, 92);
    LetIntervalsPass(frmMain->Timer3->Interval(), 5);
    EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("0"));
    EXPECT_EQ(frmMain->ShpBoll3->Left(), 100);

    // Running, the real timers do score the overlap.
    PressKey(frmMain->Widget(), Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    P1Dir = 3;
    P1Speed = 2;
    // Waits for any score but 0, as the number of real ticks by then depends on the machine.
    EXPECT_TRUE(QTest::qWaitFor([] { return frmMain->lblPlayer1pts->Caption() != QLatin1String("0"); }, 5000));
}

TEST_F(Scout, RandomDrawsFollowTheGeneratorsSequence)
{
    // seed := seed * 134775813 + 1, then the high half of seed * n.
    TRandom generator;
    // Unsigned, so that the multiplication wraps at 32 bits by definition.
    std::uint32_t seed = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t n = 1 + i % 50;
        seed = seed * 134775813u + 1u;
        // The product needs 64 bits to keep its high half, which lies from 0 to n - 1. The first
        // draw, with n = 1, makes the seed 1 and gives 0.
        EXPECT_EQ(generator.Draw(n), std::int32_t((std::uint64_t(seed) * std::uint64_t(n)) >> 32));
        EXPECT_EQ(generator.Seed, seed);
    }
}

// The pairs come from consecutive redraws of one sequence, so their order matters, and an extra
// draw in between would shift the ones after it.
TEST_F(Scout, FirstRedrawsOfEveryRun)
{
    const std::pair<int, int> expected[] = {{3, 3}, {20, 7}, {8, 16}};
    for (auto [dx, dy] : expected) {
        frmMain->Timer2Timer(frmMain->Timer2);
        EXPECT_EQ(ScoutDX, dx);
        EXPECT_EQ(ScoutDY, dy);
    }
}

TEST_F(Scout, RedrawsStayInRangeAndLeaveThePlaceAlone)
{
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // A value no redraw may give, so a tick that left ScoutDX untouched would fail the range
        // check.
        ScoutDX = -7;
        frmMain->Timer2Timer(frmMain->Timer2);
        for (int step : {ScoutDX, ScoutDY}) {
            ASSERT_GE(step, 3);
            ASSERT_LE(step, 22);
            sawLow |= step == 3;
            sawHigh |= step == 22;
        }
    }
    // Both ends must turn up within the 4000 steps drawn; otherwise a narrower range would pass
    // too.
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(frmMain->ShpBoll3->Left(), 64);
    EXPECT_EQ(frmMain->ShpBoll3->Top(), 16);
}

// Uses the real timer, with a short interval to keep the wait brief. Timer3, which moves the
// Scout, stays off throughout.
TEST_F(Scout, RedrawTimerTicksWhileTheGameIsPaused)
{
    frmMain->Timer2->SetInterval(20);
    frmMain->Timer2->SetEnabled(true);
    ASSERT_FALSE(frmMain->Timer3->Enabled());
    // The seed starts at 0 and the first draw makes it 1, so a seed other than 0 shows that a
    // redraw has happened.
    EXPECT_TRUE(QTest::qWaitFor([] { return Random.Seed != 0; }, 5000));
    EXPECT_GE(ScoutDX, 3);
}

} // namespace
