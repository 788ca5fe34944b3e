// SPDX-License-Identifier: MIT
// The main window as laid out, and what the form library must get right under it:
// focus, self-sizing labels, the field's border, pictures with transparency, timers, menus.
#include "support/Fixture.h"

#include "forms/Layout.h"

#include "game/GameState.h"

#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <stdexcept>
#include <string>

namespace {

using MainWindow = ProgramTest;

// qRgb sets alpha to 255, so a comparison with a grabbed pixel also demands that the pixel is
// fully opaque.
QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

// A control's place and size in its parent's inner area.
QRect BoundsOf(const vcl::TControl* control)
{
    return QRect(control->Left(), control->Top(), control->Width(), control->Height());
}

// What the field shows at a place of its inner area.
QRgb FieldPixel(QPoint place) { return frmMain->SB->ClientWidget()->grab().toImage().pixel(place); }

TEST_F(MainWindow, Layout)
{
    EXPECT_EQ(frmMain->Caption(), QStringLiteral("Blobrush"));
    EXPECT_EQ(frmMain->ClientWidth(), 704);
    EXPECT_EQ(frmMain->ClientHeight(), 501);
    // The frame adds 710 - 704 = 6 pixels across and 545 - 501 = 44 down.
    EXPECT_EQ(frmMain->Width(), 710);
    EXPECT_EQ(frmMain->Height(), 545);
    // The client area lies wholly below the menu bar.
    EXPECT_EQ(frmMain->ClientWidget()->y(), frmMain->MainMenu1->Bar()->height());
    // A native menu bar would be drawn by the platform outside the window and take no height in
    // it, and the client area's offset above would then mean nothing.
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
        // pixelSize() gives -1 for a font sized in points, so this also demands that the size was
        // set in pixels.
        EXPECT_EQ(l.label->Widget()->font().pixelSize(), l.pixelSize);
        EXPECT_TRUE(l.label->Widget()->font().bold());
        // Everything fits inside the window, right of the field.
        EXPECT_LE(l.label->Left() + l.label->Width(), 704);
    }

    EXPECT_EQ(frmMain->SB->Left(), 8);
    EXPECT_EQ(frmMain->SB->Top(), 8);
    // The border takes 2 pixels on each side, so the field measures 569 by 485 on the outside.
    // Other tests here count on these 4 pixels of difference.
    EXPECT_EQ(frmMain->SB->ClientWidget()->size(), QSize(565, 481));
    EXPECT_EQ(frmMain->SB->ClientWidget()->pos(), QPoint(2, 2));
    EXPECT_EQ(BoundsOf(frmMain->Image1), QRect(0, 0, 565, 481));
    EXPECT_EQ(BoundsOf(frmMain->ShpBoll1).size(), QSize(32, 32));
    EXPECT_EQ(BoundsOf(frmMain->ShpBoll3).size(), QSize(16, 16));

    EXPECT_EQ(frmMain->Timer1->Interval(), 10);
    EXPECT_EQ(frmMain->Timer3->Interval(), 10);
    EXPECT_EQ(frmMain->Timer2->Interval(), 2000);
    // Qt's default timers are coarse and may drift by some percent of the interval to share
    // wake-ups; the game's ticks ask for millisecond accuracy.
    for (vcl::TTimer* timer : {frmMain->Timer1, frmMain->Timer2, frmMain->Timer3})
        EXPECT_EQ(timer->Timer()->timerType(), Qt::PreciseTimer);
}

TEST_F(MainWindow, ColoursOfTheWindowAndTheField)
{
    // grab() renders the widget even while it is not shown. The first two places lie left and
    // right of the field, which spans x 8 to 576, the second also below the last label. The third
    // is inside the field, clear of the balls' start places.
    const QImage client = frmMain->ClientWidget()->grab().toImage();
    EXPECT_EQ(client.pixel(4, 4), Rgb(0, 128, 0));
    EXPECT_EQ(client.pixel(690, 400), Rgb(0, 128, 0));
    EXPECT_EQ(client.pixel(300, 250), Rgb(0, 0, 0));
    // Labels are painted opaque on the window's green.
    const QImage label = frmMain->lblGameEnds1->Widget()->grab().toImage();
    // The top right corner lies above the closing colon, so it shows the background and not a
    // letter.
    EXPECT_EQ(label.pixel(label.width() - 1, 0), Rgb(0, 128, 0));
}

TEST_F(MainWindow, MenuBar)
{
    QMenuBar* bar = frmMain->MainMenu1->Bar();
    QStringList top;
    for (QAction* action : bar->actions())
        top << action->text();
    EXPECT_EQ(top, QStringList({QStringLiteral("&Game"), QStringLiteral("&Help")}));

    QStringList game;
    // A separator is written as "-", so the comparison checks its position among the items too.
    for (QAction* action : frmMain->mnuGame->Menu()->actions())
        game << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(game,
        QStringList(
            {QStringLiteral("&New Game"), QStringLiteral("&Options"), QStringLiteral("-"), QStringLiteral("&Exit")}));

    QStringList levels;
    // A star stands for the check mark: the program starts with the limit of 100 points.
    for (QAction* action : frmMain->mnuNewGame->Menu()->actions())
        levels << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
    EXPECT_EQ(levels,
        QStringList({QStringLiteral("100 points*"), QStringLiteral("500 points"), QStringLiteral("1000 points")}));
    EXPECT_EQ(frmMain->mnuHelp->Menu()->actions().value(0)->text(), QStringLiteral("&About..."));
    // The letters marked with & work through the open menu or Alt and do not count as shortcuts,
    // so this holds although the texts have them.
    for (QAction* action : frmMain->mnuGame->Menu()->actions())
        EXPECT_TRUE(action->shortcut().isEmpty());
}

TEST_F(MainWindow, CheckMarksChangeOnlyInCode)
{
    // Choosing the checked item again must not clear its mark behind the program's back.
    for (int i = 0; i < 2; ++i) {
        // Qt toggles a checkable action when it is triggered, which would take the mark off an
        // item that has it. The second round starts from whatever state the first one left.
        frmMain->mnuGameLevel1->Action()->trigger();
        EXPECT_TRUE(frmMain->mnuGameLevel1->Action()->isChecked());
        EXPECT_FALSE(frmMain->mnuGameLevel2->Action()->isChecked());
    }
    frmMain->mnuGameLevel2->SetChecked(true);
    EXPECT_TRUE(frmMain->mnuGameLevel2->Action()->isChecked());
    frmMain->mnuGameLevel2->SetChecked(false);
    EXPECT_FALSE(frmMain->mnuGameLevel2->Action()->isChecked());
}

TEST_F(MainWindow, AltGOpensTheGameMenuAndPauses)
{
    frmMain->Widget()->show();
    // Qt matches Alt with a menu's letter in the active window only, so the test stops here if the
    // window cannot become active.
    QApplication::setActiveWindow(frmMain->Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMain->Widget()));
    // Both timers must be running first, or finding them stopped below would prove nothing.
    frmMain->Timer1->SetEnabled(true);
    frmMain->Timer3->SetEnabled(true);
    PressKey(frmMain->Widget(), Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
    EXPECT_TRUE(QTest::qWaitFor([] { return frmMain->mnuGame->Menu()->isVisible(); }, 3000));
    EXPECT_FALSE(frmMain->Timer1->Enabled());
    EXPECT_FALSE(frmMain->Timer3->Enabled());
    // An open popup takes the keyboard and mouse, so it must not outlive the test.
    frmMain->mnuGame->Menu()->close();
}

TEST_F(MainWindow, NothingOnTheWindowTakesTheFocus)
{
    frmMain->Widget()->show();
    QApplication::setActiveWindow(frmMain->Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMain->Widget()));
    // The search goes down through all levels, so widgets inside the field and the menu bar are
    // checked as well.
    for (QWidget* child : frmMain->Widget()->findChildren<QWidget*>()) {
        if (child->isWindow())
            continue; // drop-down menus are windows of their own
        SCOPED_TRACE(child->metaObject()->className());
        EXPECT_EQ(child->focusPolicy(), Qt::NoFocus);
    }
    // Tab finds nothing to move to, and the arrows still steer.
    PressKey(frmMain->Widget(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    // The message is evaluated only when the check fails, and then there is a focus widget, so its
    // class name can be read without a null test.
    EXPECT_TRUE(!QApplication::focusWidget() || QApplication::focusWidget() == frmMain->Widget())
        << "Tab gave the focus to a " << QApplication::focusWidget()->metaObject()->className();
    // One key for each player, as the two directions are kept in separate variables. Both are sent
    // after Tab, when a stolen focus would show.
    PressKey(frmMain->Widget(), Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(P1Dir, 3);
    PressKey(frmMain->Widget(), Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    EXPECT_EQ(P2Dir, 2);
}

TEST_F(MainWindow, LabelsSizeThemselvesToTheirText)
{
    const int narrow = frmMain->lblPlayer1pts->Width();
    frmMain->lblPlayer1pts->SetCaption(QStringLiteral("1000"));
    EXPECT_GT(frmMain->lblPlayer1pts->Width(), narrow);
    auto* label = static_cast<QLabel*>(frmMain->lblPlayer1pts->Widget());
    // Growing is not enough: the new width must hold the whole text in the label's own font, or
    // digits would be cut off.
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(QStringLiteral("1000")));
}

TEST_F(MainWindow, FontsAreMappedToAnInstalledSans)
{
    // QFontInfo tells which font is really used, while QFont only repeats what was asked for.
    const QFontInfo info(frmMain->lblPlayer1->Widget()->font());
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
    // "Player 1:" at 19 pixels bold fits the heading's box of 82 pixels give or take a few.
    EXPECT_NEAR(frmMain->lblPlayer1->Width(), 82, 8);
}

TEST_F(MainWindow, BackgroundFollowsTheFieldSize)
{
    // Only the field is resized. The picture inside must follow by itself to the inner size, 193 -
    // 4 = 189 by 277 - 4 = 273.
    frmMain->SB->SetWidth(193);
    frmMain->SB->SetHeight(277);
    EXPECT_EQ(BoundsOf(frmMain->Image1), QRect(0, 0, 189, 273));
    EXPECT_EQ(frmMain->SB->ClientWidget()->size(), QSize(189, 273));
}

TEST_F(MainWindow, BallsAreCutOffAtTheFieldsEdge)
{
    // The ball reaches to 555 + 32 = 587, 22 pixels past the inner width of 565. In client
    // coordinates it would cover x 565 to 596, so the place tested below, (579, 126), would show
    // its middle row if it were not cut off.
    frmMain->ShpBoll1->SetBounds(555, 100, 32, 32);
    const QImage client = frmMain->ClientWidget()->grab().toImage();
    // Field inner area ends at client x = 10 + 565; right of it is border and green.
    EXPECT_EQ(client.pixel(8 + 569 + 2, 100 + 10 + 16), Rgb(0, 128, 0));
}

TEST_F(MainWindow, PicturesLeaveOutTheirCornersColour)
{
    // Corners show the black field; the ball's own colours are drawn.
    EXPECT_EQ(FieldPixel({16, 416}), Rgb(0, 0, 0));
    // The last pixel of the 32 by 32 square, opposite the corner above. The next place is the
    // corner of the small ball at (64, 16).
    EXPECT_EQ(FieldPixel({16 + 31, 416 + 31}), Rgb(0, 0, 0));
    EXPECT_EQ(FieldPixel({64, 16}), Rgb(0, 0, 0));
    const QImage blue = frmMain->ShpBoll1->Picture()->Image();
    // The ball's centre in the field is compared with the same pixel of its picture, so the test
    // does not depend on the exact colour.
    EXPECT_EQ(FieldPixel({16 + 16, 416 + 16}), blue.pixel(16, 16));

    // Stacking: Player 1 over Player 2 over the Scout, all three centred on (116, 116).
    frmMain->ShpBoll1->SetBounds(100, 100, 32, 32);
    frmMain->ShpBoll2->SetBounds(100, 100, 32, 32);
    frmMain->ShpBoll3->SetBounds(108, 108, 16, 16);
    EXPECT_EQ(FieldPixel({116, 116}), blue.pixel(16, 16));
    // Moving the top ball away uncovers the next one at the same place. The small picture is read
    // at (8, 8) because 108 + 8 = 116, where the large ones need 100 + 16.
    frmMain->ShpBoll1->SetBounds(300, 300, 32, 32);
    EXPECT_EQ(FieldPixel({116, 116}), frmMain->ShpBoll2->Picture()->Image().pixel(16, 16));
    frmMain->ShpBoll2->SetBounds(300, 200, 32, 32);
    EXPECT_EQ(FieldPixel({116, 116}), frmMain->ShpBoll3->Picture()->Image().pixel(8, 8));
}

TEST_F(MainWindow, LoadingAnotherBallLeavesNoTrace)
{
    // Every resource name in three spellings loads the same picture.
    for (const char* name : {"Boll7", "boll7", "BOLL7"}) {
        SCOPED_TRACE(name);
        // Another picture goes in first, so each round really replaces one, instead of loading
        // Boll7 over the Boll7 of the round before.
        ASSERT_TRUE(frmMain->ShpBoll1->Picture()->LoadFromResourceName(QStringLiteral("Boll4")));
        ASSERT_TRUE(frmMain->ShpBoll1->Picture()->LoadFromResourceName(QString::fromLatin1(name)));
        // Just the ball's square is grabbed, so x and y mean the same pixel in the field and in
        // the picture.
        const QImage shown = frmMain->SB->ClientWidget()->grab(QRect(16, 416, 32, 32)).toImage();
        const QImage black = frmMain->ShpBoll1->Picture()->Image();
        int darkest = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb source = black.pixel(x, y);
                // Pure magenta marks what is left out, and the black field shows there. Any other
                // colour must arrive unchanged, even one close to black such as (26, 26, 26).
                const QRgb expected = source == Rgb(255, 0, 255) ? Rgb(0, 0, 0) : source;
                // Stops at the first wrong pixel, which spares up to 1024 failures for one bad
                // picture.
                ASSERT_EQ(shown.pixel(x, y), expected) << x << "," << y;
                darkest += source == Rgb(26, 26, 26);
            }
        }
        // The dark grey ball's darkest pixels are drawn, not left out.
        EXPECT_GT(darkest, 0);
    }
    // Loading a picture neither moves nor resizes the ball.
    EXPECT_EQ(BoundsOf(frmMain->ShpBoll1), QRect(16, 416, 32, 32));
}

TEST_F(MainWindow, UnknownPictureNameChangesNothing)
{
    // The QImage held here keeps its pixels whatever is loaded later, so it can serve for both
    // comparisons below.
    const QImage before = frmMain->ShpBoll2->Picture()->Image();
    EXPECT_FALSE(frmMain->ShpBoll2->Picture()->LoadFromResourceName(QStringLiteral("Boll8")));
    // An empty name is refused by the return value too, without an exception.
    EXPECT_FALSE(frmMain->ShpBoll2->Picture()->LoadFromResourceName(QString()));
    EXPECT_EQ(frmMain->ShpBoll2->Picture()->Image(), before);
    // The windows' own loads report a missing picture by name instead of going blank.
    try {
        LoadPicture(frmMain->ShpBoll2, QStringLiteral("Boll8"));
        // Reached only when nothing was thrown. It records the failure and lets the test go on to
        // compare the picture.
        ADD_FAILURE() << "a missing picture went unreported";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Boll8"), std::string::npos) << error.what();
    }
    EXPECT_EQ(frmMain->ShpBoll2->Picture()->Image(), before);
}

TEST_F(MainWindow, TimerSwitchedOffAndOnStartsAFreshInterval)
{
    // This timer's 2000 ms leave room to tell a used interval from a fresh one: below 1900 at
    // least 100 ms have passed, above it the count has just begun.
    vcl::TTimer* timer = frmMain->Timer2;
    timer->SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([timer] { return timer->Timer()->remainingTime() < 1900; }, 5000));
    // Switching it on again while on changes nothing.
    timer->SetEnabled(true);
    EXPECT_LT(timer->Timer()->remainingTime(), 1900);
    timer->SetEnabled(false);
    EXPECT_FALSE(timer->Timer()->isActive());
    timer->SetEnabled(true);
    EXPECT_GT(timer->Timer()->remainingTime(), 1900);
}

TEST_F(MainWindow, ClosingTheMainWindowEndsTheLoopWithoutAQuestion)
{
    frmMain->Widget()->show();
    bool quit = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&quit] { quit = true; });
    // The zero timer fires once exec() is running, so the window closes from inside the loop that
    // has to end.
    QTimer::singleShot(0, [] { frmMain->Close(); });
    // If closing does not end the loop, for instance because a question is waiting, this ends it
    // after 5 seconds with code 1, and the check for 0 fails instead of the test hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(frmMain->Widget()->isVisible());
    EXPECT_TRUE(quit);
}

TEST_F(MainWindow, WindowCannotBeMaximisedOrResized)
{
    const Qt::WindowFlags flags = frmMain->Widget()->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    // Equal minimum and maximum sizes are what keep the window from being resized by its edges;
    // the flags above govern just the title bar's buttons and menu.
    EXPECT_EQ(frmMain->Widget()->minimumSize(), frmMain->Widget()->maximumSize());
}

} // namespace
