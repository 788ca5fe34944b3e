// SPDX-License-Identifier: MIT
// The splash window and the About box in use: the keyboard in each, the start-up through
// the splash window, and a game that goes on behind the About box.
#include "about/unit/Kit.h"

#include "game/GameState.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

using namespace vcl;
using namespace about;

namespace {

// ---- Keyboard ----

// The splash window's only button takes no focus, by Tab or otherwise: the window holds
// the keyboard itself, and Enter presses OK all the same.
TEST_F(SplashAndAbout, SplashWindowKeepsTheFocusAndEnterPressesOk)
{
    WhenModalOpens([](QWidget* modal) {
        EXPECT_EQ(modal, AboutBox2->Widget());
        EXPECT_TRUE(IsCentred(modal));
        EXPECT_TRUE(WaitForKeyboard(AboutBox2));
        EXPECT_EQ(QApplication::focusWidget(), AboutBox2->Widget()) << "the window itself should hold the focus";
        QTest::keyClick(NativeWindow(AboutBox2), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), AboutBox2->Widget());
        EXPECT_FALSE(AboutBox2->OKButton->Widget()->hasFocus());
        PressEnterToClose(AboutBox2);
    });
    EXPECT_EQ(AboutBox2->ShowModal(), mrOk);
    EXPECT_FALSE(AboutBox2->Widget()->isVisible());
}

// The About box opens with OK holding the focus; Tab goes on to the memo, which keeps
// Return for itself, and back to OK, where Enter presses it.
TEST_F(SplashAndAbout, AboutBoxFocusesOkThenTheMemo)
{
    StartProgram();
    WhenModalOpens([](QWidget* modal) {
        EXPECT_EQ(modal, AboutBox->Widget());
        EXPECT_TRUE(WaitForKeyboard(AboutBox));
        EXPECT_EQ(QApplication::focusWidget(), AboutBox->OKButton->Widget());
        QTest::keyClick(NativeWindow(AboutBox), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), AboutBox->Memo1->Edit());
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(NativeWindow(AboutBox), key);
            EXPECT_EQ(AboutBox->ModalResult(), mrNone) << "Return in the memo closed the box";
            EXPECT_TRUE(AboutBox->Widget()->isVisible());
        }
        QTest::keyClick(NativeWindow(AboutBox), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), AboutBox->OKButton->Widget());
        PressEnterToClose(AboutBox);
    });
    EXPECT_EQ(AboutBox->ShowModal(), mrOk);
    EXPECT_FALSE(AboutBox->Widget()->isVisible());
}

// ---- Start-up ----

TEST_F(SplashAndAbout, MainWindowShowsOnlyAfterTheSplashWindowPaused)
{
    int splashes = 0;
    WhenModalOpens([&splashes](QWidget* modal) {
        ++splashes;
        EXPECT_EQ(modal, AboutBox2->Widget());
        EXPECT_FALSE(frmMain->Widget()->isVisible());
        PressEnterToClose(AboutBox2);
    });
    frmMain->Show();
    EXPECT_EQ(splashes, 1);
    EXPECT_FALSE(AboutBox2->Widget()->isVisible());
    EXPECT_TRUE(frmMain->Widget()->isVisible());
    EXPECT_TRUE(IsCentred(frmMain->Widget()));

    // The start position, and it stays: the game is paused.
    const std::vector<Place> start{{16, 416}, {64, 416}, {64, 16}};
    EXPECT_EQ(Balls(), start);
    EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("0"));
    EXPECT_EQ(frmMain->lblPlayer2pts->Caption(), QStringLiteral("0"));
    EXPECT_FALSE(frmMain->Timer1->Enabled());
    EXPECT_FALSE(frmMain->Timer3->Enabled());
    ASSERT_TRUE(LetTicksPass(5));
    EXPECT_EQ(Balls(), start);
}

// ---- The About box over a game ----

// The game goes on behind the box, yet no key reaches it, whether it goes where the
// desktop sends keys or straight at the main window.
TEST_F(SplashAndAbout, RunningGameGoesOnBehindTheAboutBoxDeafToKeys)
{
    StartProgram();
    StartGame();
    const Place player1 = PlaceOf(frmMain->ShpBoll1);
    const Place scout = PlaceOf(frmMain->ShpBoll3);

    WithAboutBoxOpen([&] {
        EXPECT_TRUE(WaitForKeyboard(AboutBox));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return std::abs(frmMain->ShpBoll1->Top() - player1.top) >= 12
                    && std::abs(frmMain->ShpBoll3->Left() - scout.left) >= 15;
            },
            kDeadlineMs));

        struct Key {
            Qt::Key key;
            char text;
        };
        // Left and d would turn the players left, whom nothing else turns that way here
        // (both run up and down at the left of the field); p would pause.
        for (const Key& k : {Key{Qt::Key_Left, 0}, Key{Qt::Key_D, 'd'}, Key{Qt::Key_P, 'p'}}) {
            for (TForm* target : {static_cast<TForm*>(AboutBox), static_cast<TForm*>(frmMain)})
                QTest::sendKeyEvent(QTest::Click, NativeWindow(target), k.key, k.text, Qt::NoModifier);
        }
        EXPECT_NE(P1Dir, 2);
        EXPECT_NE(P2Dir, 2);
        EXPECT_TRUE(frmMain->Timer1->Enabled() && frmMain->Timer3->Enabled());
    });

    // Still running after the box has gone, and the keys reach the game again.
    EXPECT_TRUE(frmMain->Timer1->Enabled() && frmMain->Timer3->Enabled());
    const Place after = PlaceOf(frmMain->ShpBoll3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PlaceOf(frmMain->ShpBoll3) != after; }, kDeadlineMs));
    QTest::keyClick(NativeWindow(frmMain), 'p');
    EXPECT_FALSE(frmMain->Timer1->Enabled() || frmMain->Timer3->Enabled());
    QTest::keyClick(NativeWindow(frmMain), Qt::Key_Left);
    QTest::keyClick(NativeWindow(frmMain), 'd');
    EXPECT_EQ(P1Dir, 2);
    EXPECT_EQ(P2Dir, 2);
}

TEST_F(SplashAndAbout, PausedGameStaysStillBehindTheAboutBox)
{
    StartProgram();
    const std::vector<Place> before = Balls();
    WithAboutBoxOpen([&] {
        ASSERT_TRUE(LetTicksPass(5));
        EXPECT_EQ(Balls(), before);
    });
    EXPECT_FALSE(frmMain->Timer1->Enabled());
    EXPECT_FALSE(frmMain->Timer3->Enabled());
    ASSERT_TRUE(LetTicksPass(5));
    EXPECT_EQ(Balls(), before);
}

// The box comes back as it was left: memo scrolled where the player scrolled it, window
// where the player moved it.
TEST_F(SplashAndAbout, AboutBoxReopensAsItWasLeft)
{
    StartProgram();
    QScrollBar* scroll = AboutBox->Memo1->Edit()->verticalScrollBar();
    int scrolledTo = 0;
    const QPoint movedTo(40, 30);
    WithAboutBoxOpen([&] {
        EXPECT_TRUE(IsCentred(AboutBox->Widget()));
        EXPECT_EQ(scroll->value(), 0);
        EXPECT_TRUE(WaitForKeyboard(AboutBox));
        QTest::keyClick(NativeWindow(AboutBox), Qt::Key_Tab);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(NativeWindow(AboutBox), Qt::Key_PageDown);
        scrolledTo = scroll->value();
        EXPECT_GT(scrolledTo, 0);
        EXPECT_LT(scrolledTo, scroll->maximum());
        AboutBox->Widget()->move(movedTo);
    });
    WithAboutBoxOpen([&] {
        EXPECT_EQ(scroll->value(), scrolledTo);
        EXPECT_EQ(AboutBox->Widget()->pos(), movedTo);
    });
}

} // namespace
