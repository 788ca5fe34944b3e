// SPDX-License-Identifier: MIT
// The Game menu: the New Game items and their limits, the reset on the field in force, the
// pause on opening the menu, and Exit.
#include "match/unit/Kit.h"

#include <QApplication>
#include <QMenu>

using namespace match;

namespace {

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
