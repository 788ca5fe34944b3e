// SPDX-License-Identifier: MIT
// The end of a match, the "Confirm" box and its answers, New Game, the Game menu, Exit.
#include "support/Fixture.h"

#include "game/GameState.h"
#include "game/Rules.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

using Match = ProgramTest;

// Puts the players' balls where the next Scout tick touches them or not: after the tick
// the Scout stands at (200, 200).
void ArrangeContact(bool player1, bool player2)
{
    ProgramTest::PutAt(frmMain->ShpBoll3, 195, 195);
    ScoutDX = 5;
    ScoutDY = 5;
    ProgramTest::PutAt(frmMain->ShpBoll1, player1 ? 192 : 400, player1 ? 192 : 50);
    ProgramTest::PutAt(frmMain->ShpBoll2, player2 ? 194 : 400, player2 ? 194 : 300);
}

void SetScores(const char* player1, const char* player2)
{
    frmMain->lblPlayer1pts->SetCaption(QString::fromLatin1(player1));
    frmMain->lblPlayer2pts->SetCaption(QString::fromLatin1(player2));
}

void StartRunning()
{
    frmMain->Timer1->SetEnabled(true);
    frmMain->Timer3->SetEnabled(true);
}

// The board as a reset leaves it in the start field: paused, scores "0", both players
// up, the balls at their start places.
void ExpectFreshBoardPaused()
{
    EXPECT_FALSE(frmMain->Timer1->Enabled());
    EXPECT_FALSE(frmMain->Timer3->Enabled());
    EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("0"));
    EXPECT_EQ(frmMain->lblPlayer2pts->Caption(), QStringLiteral("0"));
    EXPECT_EQ(P1Dir, 0);
    EXPECT_EQ(P2Dir, 0);
    EXPECT_EQ(std::pair(frmMain->ShpBoll1->Left(), frmMain->ShpBoll1->Top()), std::pair(16, 416));
    EXPECT_EQ(std::pair(frmMain->ShpBoll2->Left(), frmMain->ShpBoll2->Top()), std::pair(64, 416));
    EXPECT_EQ(std::pair(frmMain->ShpBoll3->Left(), frmMain->ShpBoll3->Top()), std::pair(64, 16));
}

QPushButton* ButtonOf(QWidget* box, const char* text)
{
    for (auto* button : box->findChildren<QPushButton*>())
        if (button->text() == QLatin1String(text))
            return button;
    return nullptr;
}

// Answers the next "Confirm" box in the given way and records what it showed.
struct BoxSeen {
    int count = 0;
    QString caption, text;
    bool yesIsDefault = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

enum class Answer { Yes, No, Enter, Escape, CloseButton };

void AnswerBox(BoxSeen& seen, Answer answer)
{
    ProgramTest::WhenModalOpens([&seen, answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        ++seen.count;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.yesIsDefault = box->defaultButton() == ButtonOf(box, "&Yes");
        switch (answer) {
        case Answer::Yes: ButtonOf(box, "&Yes")->click(); break;
        case Answer::No: ButtonOf(box, "&No")->click(); break;
        case Answer::Enter: QTest::keyClick(box, Qt::Key_Return); break;
        case Answer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
        case Answer::CloseButton: box->close(); break;
        }
    });
}

struct LimitCase {
    const char* what;
    int score;
    bool limit100, limit500, limit1000;
    bool wins;
};

// A score as the tick leaves it, one point more than before, against the flags.
const LimitCase limitCases[] = {
    {"99 and a point reach 100", 99, true, false, false, true},
    {"98 and a point do not", 98, true, false, false, false},
    {"100 plays on in a match to 500", 99, false, true, false, false},
    {"499 and a point reach 500", 499, false, true, false, true},
    {"500 plays on in a match to 1000", 499, false, false, true, false},
    {"999 and a point reach 1000", 999, false, false, true, true},
    {"1000 plays on in a match to 100", 999, true, false, false, false},
    {"the first point", 0, true, false, false, false},
    {"no flag yet, no limit", 99, false, false, false, false},
};

TEST(Limit, ReachedExactlyByTheLatestPoint)
{
    for (const LimitCase& c : limitCases) {
        SCOPED_TRACE(c.what);
        const int score = rules::WithPoint(c.score);
        EXPECT_EQ(rules::ReachedLimit(score, c.limit100, c.limit500, c.limit1000), c.wins);
    }
}

struct WinCase {
    const char* what;
    void (TfrmMain::*newGame)(vcl::TObject*);
    const char* player1;
    const char* player2;
    bool touch1, touch2;
    const char* message;
};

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
    SetScores("99", "0");
    ArrangeContact(true, false);
    BoxSeen seen;
    frmMain->Timer3Timer(frmMain->Timer3);
    EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("100"));
    EXPECT_EQ(seen.count, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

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
        EXPECT_FALSE(frmMain->Timer1->Enabled());
        EXPECT_FALSE(frmMain->Timer3->Enabled());
    }
}

TEST_F(Match, ARealMatchPlaysToTheBox)
{
    // The Scout runs through Player 1's ball, which follows it, by the real timers.
    frmMain->Timer1->OnTimer = [](vcl::TObject*) {
        ProgramTest::PutAt(frmMain->ShpBoll1, frmMain->ShpBoll3->Left() - 8, frmMain->ShpBoll3->Top() - 8);
    };
    BoxSeen seen;
    AnswerBox(seen, Answer::Yes);
    PressKey(frmMain->Widget(), Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    ASSERT_TRUE(
        QTest::qWaitFor([&seen] { return seen.count == 1 && QApplication::activeModalWidget() == nullptr; }, 20000));
    EXPECT_TRUE(seen.text.startsWith(QLatin1String("Player 1 WINS! With 100 - ")));
    EXPECT_FALSE(frmMain->Timer3->Enabled());
    EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("0"));
}

TEST_F(Match, NewGameItemsSetTheLimitAndResetTheBoard)
{
    struct Item {
        vcl::TMenuItem* item;
        const char* limit;
        bool* flag;
    };
    const Item items[] = {
        {frmMain->mnuGameLevel2, "500 points", &Limit500},
        {frmMain->mnuGameLevel3, "1000 points", &Limit1000},
        {frmMain->mnuGameLevel3, "1000 points", &Limit1000}, // the checked item starts a new game too
        {frmMain->mnuGameLevel1, "100 points", &Limit100},
    };
    frmMain->Timer2->SetEnabled(true);
    for (const Item& chosen : items) {
        SCOPED_TRACE(chosen.limit);
        SetScores("42", "17");
        PutAt(frmMain->ShpBoll1, 300, 100);
        PutAt(frmMain->ShpBoll3, 222, 111);
        P1Dir = 3;
        P2Dir = 1;
        P1Speed = 16;
        ScoutDX = -10;
        ScoutDY = 15;
        StartRunning();
        // As the player does it: through the menu's own action.
        chosen.item->Action()->trigger();
        EXPECT_EQ(frmMain->lblGameEnds2->Caption(), QString::fromUtf8(chosen.limit));
        EXPECT_TRUE(*chosen.flag);
        EXPECT_EQ(int(Limit100) + int(Limit500) + int(Limit1000), 1);
        for (vcl::TMenuItem* item : {frmMain->mnuGameLevel1, frmMain->mnuGameLevel2, frmMain->mnuGameLevel3}) {
            EXPECT_EQ(item->Checked(), item == chosen.item);
            EXPECT_EQ(item->Action()->isChecked(), item == chosen.item);
        }
        ExpectFreshBoardPaused();
        // What lasts for the whole run.
        EXPECT_EQ(P1Speed, 16);
        EXPECT_EQ(ScoutDX, -10);
        EXPECT_EQ(ScoutDY, 15);
        EXPECT_TRUE(frmMain->Timer2->Enabled());
        EXPECT_EQ(frmMain->SB->Height(), 485);
    }
}

TEST_F(Match, ResetUsesThePresentFieldHeight)
{
    frmMain->SB->SetHeight(277);
    frmMain->SB->SetWidth(193);
    frmMain->ResetBoard();
    EXPECT_EQ(frmMain->ShpBoll1->Top(), 208);
    EXPECT_EQ(frmMain->ShpBoll2->Top(), 208);
    EXPECT_EQ(frmMain->ShpBoll3->Top(), 16);
    EXPECT_EQ(frmMain->SB->Width(), 193);
}

TEST_F(Match, OpeningTheGameMenuPauses)
{
    frmMain->Widget()->show();
    frmMain->Timer2->SetEnabled(true);
    StartRunning();
    QMenu* menu = frmMain->mnuGame->Menu();
    menu->popup(frmMain->Widget()->mapToGlobal(QPoint(0, 0)));
    EXPECT_FALSE(frmMain->Timer1->Enabled());
    EXPECT_FALSE(frmMain->Timer3->Enabled());
    EXPECT_TRUE(frmMain->Timer2->Enabled());
    menu->close();
    EXPECT_FALSE(frmMain->Timer1->Enabled());

    // The Help menu pauses nothing.
    StartRunning();
    frmMain->mnuHelp->Menu()->popup(frmMain->Widget()->mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(frmMain->Timer1->Enabled());
    frmMain->mnuHelp->Menu()->close();
}

TEST_F(Match, ExitEndsAtOnceWithoutAQuestion)
{
    StartRunning();
    SetScores("55", "66");
    EXPECT_THROW(frmMain->mnuGameExit->OnClick(frmMain->mnuGameExit), ProgramEnded);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace

namespace {

// Keys straight from the platform, to whichever window has the keyboard, as a keyboard sends them.
void PlatformKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    qt_handleKeyEvent(nullptr, type, key, modifiers, text);
    QCoreApplication::processEvents();
}

void PlatformKeyClick(int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    PlatformKey(QEvent::KeyPress, key, modifiers, text);
    PlatformKey(QEvent::KeyRelease, key, modifiers, text);
}

struct YesCase {
    const char* what;
    void (*answer)(QMessageBox* box);
};

const YesCase yesCases[] = {
    {"Alt+Y",
        [](QMessageBox*) {
            PlatformKey(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
            PlatformKeyClick(Qt::Key_Y, Qt::AltModifier, QStringLiteral("y"));
            PlatformKey(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        }},
    {"Return", [](QMessageBox*) { PlatformKeyClick(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }},
    {"Yes clicked", [](QMessageBox* box) { ButtonOf(box, "&Yes")->animateClick(); }},
};

// With no window manager to hand the keyboard back, the box gives it back to the main window itself.
TEST_F(Match, KeysReachTheGameAgainOnceTheBoxIsAnswered)
{
    for (const YesCase& c : yesCases) {
        SCOPED_TRACE(c.what);
        ProgramTest::PressKey(frmMain->Widget(), Qt::Key_Up, Qt::NoModifier);
        SetScores("99", "99");
        ArrangeContact(true, false);
        StartRunning();
        ProgramTest::WhenModalOpens([&c](QWidget* box) {
            // Keys go to the box once it has the keyboard. (Qt counts the box active as soon as the main window
            // is, since the box belongs to it: only the focus window tells.)
            EXPECT_TRUE(QTest::qWaitFor([box] { return QGuiApplication::focusWindow() == box->windowHandle(); }))
                << "the box does not get the keyboard";
            c.answer(static_cast<QMessageBox*>(box));
            if (!QTest::qWaitFor([box] { return !box->isVisible(); })) {
                ADD_FAILURE() << "the answer does not close the box";
                box->close();
            }
        });
        frmMain->Timer3Timer(frmMain->Timer3);
        // What the tick left for the event loop, as the loop delivers it before the next key.
        QCoreApplication::processEvents();
        ExpectFreshBoardPaused();
        PlatformKeyClick(Qt::Key_G, Qt::NoModifier, QStringLiteral("g"));
        EXPECT_EQ(P2Dir, rules::kRight) << "g does not reach the game";
    }
}

} // namespace
