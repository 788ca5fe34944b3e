// SPDX-License-Identifier: MIT
// The main window as laid out: its size, the labels and their fonts, the field and its
// border, the colours, the timers' intervals, and the field's background at another size.
#include "main_window/unit/Kit.h"

#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

using namespace main_window;

namespace {

TEST_F(MainWindow, Layout)
{
    EXPECT_EQ(frmMain->Caption(), QStringLiteral("Blobrush"));
    EXPECT_EQ(frmMain->ClientWidth(), 704);
    EXPECT_EQ(frmMain->ClientHeight(), 501);
    EXPECT_EQ(frmMain->Width(), 710);
    EXPECT_EQ(frmMain->Height(), 545);
    // The client area lies wholly below the menu bar.
    EXPECT_EQ(frmMain->ClientWidget()->y(), frmMain->MainMenu1->Bar()->height());
    EXPECT_FALSE(frmMain->MainMenu1->Bar()->isNativeMenuBar());

    struct LabelPlace {
        vcl::TLabel* label;
        int top;
        const char* text;
        int pixelSize;
    };
    const LabelPlace labels[] = {
        {frmMain->lblPlayer1, 16, "Player 1:", 19},
        {frmMain->lblPlayer1pts, 56, "0", 11},
        {frmMain->lblPlayer2, 88, "Player 2:", 19},
        {frmMain->lblPlayer2pts, 128, "0", 11},
        {frmMain->lblGameEnds1, 160, "Game ends at:", 11},
        {frmMain->lblGameEnds2, 176, "100 points", 11},
    };
    for (const LabelPlace& l : labels) {
        SCOPED_TRACE(l.text);
        EXPECT_EQ(l.label->Left(), 592);
        EXPECT_EQ(l.label->Top(), l.top);
        EXPECT_EQ(l.label->Caption(), QString::fromUtf8(l.text));
        EXPECT_EQ(l.label->Widget()->font().pixelSize(), l.pixelSize);
        EXPECT_TRUE(l.label->Widget()->font().bold());
        // Everything fits inside the window, right of the field.
        EXPECT_LE(l.label->Left() + l.label->Width(), 704);
    }

    EXPECT_EQ(frmMain->SB->Left(), 8);
    EXPECT_EQ(frmMain->SB->Top(), 8);
    EXPECT_EQ(frmMain->SB->ClientWidget()->size(), QSize(565, 481));
    EXPECT_EQ(frmMain->SB->ClientWidget()->pos(), QPoint(2, 2));
    EXPECT_EQ(BoundsOf(frmMain->Image1), QRect(0, 0, 565, 481));
    EXPECT_EQ(BoundsOf(frmMain->ShpBoll1).size(), QSize(32, 32));
    EXPECT_EQ(BoundsOf(frmMain->ShpBoll3).size(), QSize(16, 16));

    EXPECT_EQ(frmMain->Timer1->Interval(), 10);
    EXPECT_EQ(frmMain->Timer3->Interval(), 10);
    EXPECT_EQ(frmMain->Timer2->Interval(), 2000);
    for (vcl::TTimer* timer : {frmMain->Timer1, frmMain->Timer2, frmMain->Timer3})
        EXPECT_EQ(timer->Timer()->timerType(), Qt::PreciseTimer);
}

TEST_F(MainWindow, ColoursOfTheWindowAndTheField)
{
    const QImage client = frmMain->ClientWidget()->grab().toImage();
    EXPECT_EQ(client.pixel(4, 4), Rgb(0, 128, 0));
    EXPECT_EQ(client.pixel(690, 400), Rgb(0, 128, 0));
    EXPECT_EQ(client.pixel(300, 250), Rgb(0, 0, 0));
    // Labels are painted opaque on the window's green.
    const QImage label = frmMain->lblGameEnds1->Widget()->grab().toImage();
    EXPECT_EQ(label.pixel(label.width() - 1, 0), Rgb(0, 128, 0));
}

TEST_F(MainWindow, LabelsSizeThemselvesToTheirText)
{
    const int narrow = frmMain->lblPlayer1pts->Width();
    frmMain->lblPlayer1pts->SetCaption(QStringLiteral("1000"));
    EXPECT_GT(frmMain->lblPlayer1pts->Width(), narrow);
    auto* label = static_cast<QLabel*>(frmMain->lblPlayer1pts->Widget());
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(QStringLiteral("1000")));
}

TEST_F(MainWindow, FontsAreMappedToAnInstalledSans)
{
    const QFontInfo info(frmMain->lblPlayer1->Widget()->font());
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
    // "Player 1:" at 19 pixels bold fits the heading's box of 82 pixels give or take a few.
    EXPECT_NEAR(frmMain->lblPlayer1->Width(), 82, 8);
}

TEST_F(MainWindow, BackgroundFollowsTheFieldSize)
{
    frmMain->SB->SetWidth(193);
    frmMain->SB->SetHeight(277);
    EXPECT_EQ(BoundsOf(frmMain->Image1), QRect(0, 0, 189, 273));
    EXPECT_EQ(frmMain->SB->ClientWidget()->size(), QSize(189, 273));
}

} // namespace
