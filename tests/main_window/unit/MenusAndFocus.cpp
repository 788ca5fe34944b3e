// SPDX-License-Identifier: MIT
// The main window's menus and keyboard: the menu bar's items and check marks, Alt+G, and a
// window where nothing takes the focus from the players' keys.
#include "main_window/unit/Kit.h"

#include "game/GameState.h"

#include <QAction>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace main_window;

namespace {

// Each menu is gathered into one string list, so a single comparison checks wording, order and
// number of items, and a failure prints the whole menu. A separator is entered as "-".
TEST_F(MainWindow, MenuBar)
{
    QMenuBar* bar = frmMain->MainMenu1->Bar();
    QStringList top;
    for (QAction* action : bar->actions())
        top << action->text();
    // In Qt an ampersand marks the letter that opens a menu with Alt, so "&Game" is what makes
    // Alt+G work.
    EXPECT_EQ(top, QStringList({QStringLiteral("&Game"), QStringLiteral("&Help")}));

    QStringList game;
    for (QAction* action : frmMain->mnuGame->Menu()->actions())
        game << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(game,
        QStringList(
            {QStringLiteral("&New Game"), QStringLiteral("&Options"), QStringLiteral("-"), QStringLiteral("&Exit")}));

    QStringList levels;
    // A checked item gets a "*" after its text, so the same comparison shows that "100 points"
    // starts with a mark and the two others without one.
    for (QAction* action : frmMain->mnuNewGame->Menu()->actions())
        levels << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
    EXPECT_EQ(levels,
        QStringList({QStringLiteral("100 points*"), QStringLiteral("500 points"), QStringLiteral("1000 points")}));
    EXPECT_EQ(frmMain->mnuHelp->Menu()->actions().value(0)->text(), QStringLiteral("&About..."));
    for (QAction* action : frmMain->mnuGame->Menu()->actions())
        EXPECT_TRUE(action->shortcut().isEmpty());
}

// QFontInfo describes the font really found for a request, so this compares what is drawn and not
// what was asked for. Families are compared as std::string so that a failure prints them readably.
TEST_F(MainWindow, DropDownsWriteInTheBarsFont)
{
    const QFontInfo bar(frmMain->MainMenu1->Bar()->font());
    for (vcl::TMenuItem* item : {frmMain->mnuGame, frmMain->mnuNewGame, frmMain->mnuHelp}) {
        SCOPED_TRACE(item->Menu()->title().toStdString());
        const QFontInfo drop(item->Menu()->font());
        EXPECT_EQ(drop.family().toStdString(), bar.family().toStdString());
        EXPECT_EQ(drop.pixelSize(), bar.pixelSize());
        EXPECT_EQ(drop.bold(), bar.bold());
    }
}

TEST_F(MainWindow, CheckMarksChangeOnlyInCode)
{
    // Choosing the checked item again must not clear its mark behind the program's back.
    for (int i = 0; i < 2; ++i) {
        // trigger() acts like a user's choice, and on a checkable action Qt flips the mark by
        // itself. The second pass chooses the item while it is already marked, where a plain flip
        // would clear it.
        frmMain->mnuGameLevel1->Action()->trigger();
        EXPECT_TRUE(frmMain->mnuGameLevel1->Action()->isChecked());
        EXPECT_FALSE(frmMain->mnuGameLevel2->Action()->isChecked());
    }
    frmMain->mnuGameLevel2->SetChecked(true);
    EXPECT_TRUE(frmMain->mnuGameLevel2->Action()->isChecked());
    frmMain->mnuGameLevel2->SetChecked(false);
    EXPECT_FALSE(frmMain->mnuGameLevel2->Action()->isChecked());
}

// The window must be shown and active before the key is sent, since Qt matches menu letters only
// in an active window.
TEST_F(MainWindow, AltGOpensTheGameMenuAndPauses)
{
    frmMain->Widget()->show();
    QApplication::setActiveWindow(frmMain->Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMain->Widget()));
    // Both timers are switched on by hand, so finding them off afterwards shows that opening the
    // menu stopped them.
    frmMain->Timer1->SetEnabled(true);
    frmMain->Timer3->SetEnabled(true);
    PressKey(frmMain->Widget(), Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
    EXPECT_TRUE(QTest::qWaitFor([] { return frmMain->mnuGame->Menu()->isVisible(); }, 3000));
    EXPECT_FALSE(frmMain->Timer1->Enabled());
    EXPECT_FALSE(frmMain->Timer3->Enabled());
    // The drop-down is a popup that would otherwise stay open when the test ends.
    frmMain->mnuGame->Menu()->close();
}

TEST_F(MainWindow, NothingOnTheWindowTakesTheFocus)
{
    frmMain->Widget()->show();
    QApplication::setActiveWindow(frmMain->Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMain->Widget()));
    for (QWidget* child : frmMain->Widget()->findChildren<QWidget*>()) {
        if (child->isWindow())
            continue; // drop-down menus are windows of their own
        SCOPED_TRACE(child->metaObject()->className());
        EXPECT_EQ(child->focusPolicy(), Qt::NoFocus);
    }
    // Tab finds nothing to move to, and the arrows still steer.
    PressKey(frmMain->Widget(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    // The message is built only when the check fails, and that needs a focus widget to exist, so
    // the pointer used in it is not null there.
    EXPECT_TRUE(!QApplication::focusWidget() || QApplication::focusWidget() == frmMain->Widget())
        << "Tab gave the focus to a " << QApplication::focusWidget()->metaObject()->className();
    // Right must set P1Dir and D must set P2Dir, so both players' keys are tried after Tab.
    PressKey(frmMain->Widget(), Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(P1Dir, 3);
    PressKey(frmMain->Widget(), Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    EXPECT_EQ(P2Dir, 2);
}

} // namespace
