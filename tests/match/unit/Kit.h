// SPDX-License-Identifier: MIT
// What the match tests share: the balls arranged to meet the Scout or not, scores set, the
// game started, the board a reset leaves, and the "Confirm" box answered in a given way.
#pragma once

#include "support/unit/Fixture.h"

#include "game/GameState.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <utility>

namespace match {

using Match = ProgramTest;

// Puts the players' balls where the next Scout tick touches them or not: after the tick
// the Scout stands at (200, 200).
inline void ArrangeContact(bool player1, bool player2)
{
    ProgramTest::PutAt(frmMain->ShpBoll3, 195, 195);
    ScoutDX = 5;
    ScoutDY = 5;
    ProgramTest::PutAt(frmMain->ShpBoll1, player1 ? 192 : 400, player1 ? 192 : 50);
    ProgramTest::PutAt(frmMain->ShpBoll2, player2 ? 194 : 400, player2 ? 194 : 300);
}

inline void SetScores(const char* player1, const char* player2)
{
    frmMain->lblPlayer1pts->SetCaption(QString::fromLatin1(player1));
    frmMain->lblPlayer2pts->SetCaption(QString::fromLatin1(player2));
}

inline void StartRunning()
{
    frmMain->Timer1->SetEnabled(true);
    frmMain->Timer3->SetEnabled(true);
}

// The board as a reset leaves it in the start field: paused, scores "0", both players
// up, the balls at their start places.
inline void ExpectFreshBoardPaused()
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

// Answers the next "Confirm" box in the given way and records what it showed.
struct BoxSeen {
    int count = 0;
    QString caption, text;
    bool yesIsDefault = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

enum class Answer { Yes, No, Enter, Escape, CloseButton };

inline void AnswerBox(BoxSeen& seen, Answer answer)
{
    ProgramTest::WhenModalOpens([&seen, answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        ++seen.count;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.yesIsDefault = box->defaultButton() == ButtonOf(box, QStringLiteral("&Yes"));
        switch (answer) {
        case Answer::Yes: ButtonOf(box, QStringLiteral("&Yes"))->click(); break;
        case Answer::No: ButtonOf(box, QStringLiteral("&No"))->click(); break;
        case Answer::Enter: ProgramTest::PressKey(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); break;
        case Answer::Escape: ProgramTest::PressKey(box, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")); break;
        case Answer::CloseButton: box->close(); break;
        }
    });
}

} // namespace match
