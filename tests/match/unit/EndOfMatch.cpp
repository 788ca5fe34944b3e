// SPDX-License-Identifier: MIT
// The end of a match: the limit reached by the latest point, the "Confirm" box with its
// message, and each way of answering it.
#include "match/unit/Kit.h"

#include "game/Rules.h"

#include <QApplication>

using namespace match;

namespace {

// The score is the one before the latest point: the test adds the point first, so a row with 99 is
// judged at 100.
struct LimitCase {
    const char* what;
    int score;
    // These flags say which limit is in force. The rows set one at most, and the last row sets
    // none, where even 100 must not win.
    bool limit100, limit500, limit1000;
    bool wins;
};

// A score as the tick leaves it, one point more than before, against the flags.
const LimitCase limitCases[] = {
    {"99 and a point reach 100", 99, true, false, false, true},
    {"98 and a point do not", 98, true, false, false, false},
    {"100 plays on in a match to 500", 99, false, true, false, false},
    {"499 and a point reach 500", 499, false, true, false, true},
    {"498 and a point do not", 498, false, true, false, false},
    {"500 plays on in a match to 1000", 499, false, false, true, false},
    {"999 and a point reach 1000", 999, false, false, true, true},
    {"998 and a point do not", 998, false, false, true, false},
    {"1000 plays on in a match to 100", 999, true, false, false, false},
    {"the first point", 0, true, false, false, false},
    {"no flag yet, no limit", 99, false, false, false, false},
};

// The limit is met by equality and not by passing it: 999 and a point give 1000, which must not
// win while only limit100 is set.
TEST(Limit, ReachedExactlyByTheLatestPoint)
{
    for (const LimitCase& c : limitCases) {
        SCOPED_TRACE(c.what);
        const int score = rules::WithPoint(c.score);
        EXPECT_EQ(rules::ReachedLimit(score, c.limit100, c.limit500, c.limit1000), c.wins);
    }
}

// One win played through the form: the menu handler that picks the limit, both scores as label
// text, and who touches the Scout in the tick.
struct WinCase {
    const char* what;
    void (TfrmMain::*newGame)(vcl::TObject*);
    const char* player1;
    const char* player2;
    bool touch1, touch2;
    // Compared whole, including the space at the end. The winner's score comes first, so Player 2
    // winning at 500 against 237 reads "500 - 237".
    const char* message;
};

// In the last row both scores go from 99 to 100 in one tick. The text "100 - 100" shows that both
// points are counted before the message is made, and that Player 1 is tested first.
const WinCase winCases[] = {
    {"player 1 at 100", &TfrmMain::mnuGameLevel1Click, "99", "12", true, false,
        "Player 1 WINS! With 100 - 12 Do you want to play again? "},
    {"player 2 at 500 with player 1 at 237", &TfrmMain::mnuGameLevel2Click, "237", "499", false, true,
        "Player 2 WINS! With 500 - 237 Do you want to play again? "},
    {"player 1 at 1000", &TfrmMain::mnuGameLevel3Click, "999", "998", true, false,
        "Player 1 WINS! With 1000 - 998 Do you want to play again? "},
    {"both reach 100 in one tick: player 1 wins", &TfrmMain::mnuGameLevel1Click, "99", "99", true, true,
        "Player 1 WINS! With 100 - 100 Do you want to play again? "},
};

// All cases run on the same window, so each one begins by choosing its match. Scores and contact
// are set after that, so nothing the menu handler does to the board can undo them.
TEST_F(Match, WinShowsTheMessageAndYesResetsTheBoardPaused)
{
    for (const WinCase& c : winCases) {
        SCOPED_TRACE(c.what);
        (frmMain->*c.newGame)(frmMain->mnuGame);
        SetScores(c.player1, c.player2);
        ArrangeContact(c.touch1, c.touch2);
        P1Dir = 3;
        P2Dir = 2;
        StartRunning();
        BoxSeen seen;
        // The answer has to be arranged before the tick, because the tick returns only once the
        // box has been answered.
        AnswerBox(seen, Answer::Yes);
        frmMain->Timer3Timer(frmMain->Timer3);
        EXPECT_EQ(seen.count, 1);
        EXPECT_EQ(seen.caption, QStringLiteral("Confirm"));
        EXPECT_EQ(seen.text, QString::fromLatin1(c.message));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_TRUE(seen.yesIsDefault);
        ExpectFreshBoardPaused();
    }
}

TEST_F(Match, ScoresBelowOrAboveTheLimitInForceDoNotWin)
{
    // 100 in a match to 500 is no win; the test reads the flags, not the numbers.
    frmMain->mnuGameLevel2Click(frmMain->mnuGameLevel2);
    // The point makes 100, which would win under the lowest limit, but the match chosen above runs
    // to 500.
    SetScores("99", "0");
    ArrangeContact(true, false);
    BoxSeen seen;
    frmMain->Timer3Timer(frmMain->Timer3);
    EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("100"));
    EXPECT_EQ(seen.count, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// When ends is true, the answer must leave the tick through a ProgramEnded exception instead of a
// normal return.
struct AnswerCase {
    const char* what;
    Answer answer;
    bool ends;
};

const AnswerCase answerCases[] = {
    {"Yes", Answer::Yes, false},
    {"Enter presses Yes", Answer::Enter, false},
    {"the close button counts as Yes", Answer::CloseButton, false},
    {"No ends the program", Answer::No, true},
    {"Esc chooses No", Answer::Escape, true},
};

TEST_F(Match, AnswersToTheBox)
{
    for (const AnswerCase& c : answerCases) {
        SCOPED_TRACE(c.what);
        // Both players reach 100 together, so each would meet the limit alone. A count of 1 shows
        // that they share a single box, whatever the answer.
        SetScores("99", "99");
        ArrangeContact(true, true);
        StartRunning();
        BoxSeen seen;
        AnswerBox(seen, c.answer);
        bool ended = false;
        try {
            frmMain->Timer3Timer(frmMain->Timer3);
        } catch (const ProgramEnded&) {
            ended = true;
        }
        EXPECT_EQ(seen.count, 1);
        EXPECT_EQ(ended, c.ends);
        if (c.ends) {
            // Nothing ran after the answer: Player 2's test and the reset included.
            EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("100"));
            EXPECT_EQ(frmMain->lblPlayer2pts->Caption(), QStringLiteral("100"));
        } else {
            EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("0"));
            EXPECT_EQ(frmMain->lblPlayer2pts->Caption(), QStringLiteral("0"));
        }
        // The game stands still after either outcome, waiting for a key or ending.
        EXPECT_FALSE(frmMain->Timer1->Enabled());
        EXPECT_FALSE(frmMain->Timer3->Enabled());
    }
}

TEST_F(Match, ARealMatchPlaysToTheBox)
{
    // The Scout runs through Player 1's ball, which follows it, by the real timers.
    frmMain->Timer1->OnTimer = [](vcl::TObject*) {
        // The ball is 32 pixels wide and the Scout 16, so an offset of (32 - 16) / 2 = 8 puts
        // their centres together: a Scout at 108 gets the ball at 100.
        ProgramTest::PutAt(frmMain->ShpBoll1, frmMain->ShpBoll3->Left() - 8, frmMain->ShpBoll3->Top() - 8);
    };
    BoxSeen seen;
    AnswerBox(seen, Answer::Yes);
    PressKey(frmMain->Widget(), Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    // Waiting for the box to be gone as well as counted keeps the checks below from running while
    // it is still open.
    ASSERT_TRUE(
        QTest::qWaitFor([&seen] { return seen.count == 1 && QApplication::activeModalWidget() == nullptr; }, 20000));
    // Only the start of the text is compared, because Player 2's score in a real run is not fixed
    // beforehand.
    EXPECT_TRUE(seen.text.startsWith(QLatin1String("Player 1 WINS! With 100 - ")));
    EXPECT_FALSE(frmMain->Timer3->Enabled());
    EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("0"));
}

} // namespace
