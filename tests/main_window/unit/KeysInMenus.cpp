// SPDX-License-Identifier: MIT
// An open drop-down menu holds the keyboard: the letters the game reads and the ones no
// menu uses reach no handler of the main window, whichever menu is open and however it
// was opened, paused or running.
#include "main_window/unit/Kit.h"

#include "game/GameState.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace main_window;

namespace {

enum class Opening { AltLetter, Click, WalkFromTheOther };

struct MenuCase {
    const char* what;
    vcl::TMenuItem* (*menu)();
    Opening opening;
    bool running;
};

vcl::TMenuItem* Game() { return frmMain->mnuGame; }
vcl::TMenuItem* Help() { return frmMain->mnuHelp; }

// The Game menu pauses the game as it opens, so it is always met paused; the Help menu
// leaves a running game running.
const MenuCase menuCases[] = {
    {"Game menu by Alt+G", Game, Opening::AltLetter, true},
    {"Game menu by a click", Game, Opening::Click, true},
    {"Game menu walked to from Help", Game, Opening::WalkFromTheOther, true},
    {"Help menu by Alt+H, paused", Help, Opening::AltLetter, false},
    {"Help menu by Alt+H, running", Help, Opening::AltLetter, true},
    {"Help menu by a click, running", Help, Opening::Click, true},
    {"Help menu walked to from Game, paused", Help, Opening::WalkFromTheOther, false},
};

void Open(vcl::TMenuItem* item, Opening opening)
{
    QWidget* window = frmMain->Widget();
    const bool game = item == frmMain->mnuGame;
    const auto altKey = [window](bool forGame) {
        ProgramTest::PressKey(window, forGame ? Qt::Key_G : Qt::Key_H, Qt::AltModifier,
            forGame ? QStringLiteral("g") : QStringLiteral("h"));
    };
    switch (opening) {
    case Opening::AltLetter: altKey(game); break;
    case Opening::Click: {
        QMenuBar* bar = frmMain->MainMenu1->Bar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(item->Action()).center());
        break;
    }
    case Opening::WalkFromTheOther:
        altKey(!game);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        // Help stands right of Game: Left walks back from Help, and Right from Game once the
        // highlight has left New Game, where Right would open its submenu.
        if (!game)
            ProgramTest::PressKey(window, Qt::Key_Down, Qt::NoModifier);
        ProgramTest::PressKey(window, game ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
        break;
    }
}

TEST_F(MainWindow, AnOpenMenuKeepsEveryKeyFromTheGame)
{
    struct Typed {
        int key;
        const char* text;
    };
    // The game's letters, and one that no menu uses.
    const Typed typed[]
        = {{Qt::Key_P, "p"}, {Qt::Key_R, "r"}, {Qt::Key_F, "f"}, {Qt::Key_D, "d"}, {Qt::Key_G, "g"}, {Qt::Key_Q, "q"}};
    QWidget* window = frmMain->Widget();
    window->show();
    for (const MenuCase& c : menuCases) {
        SCOPED_TRACE(c.what);
        frmMain->Timer1->SetEnabled(c.running);
        frmMain->Timer3->SetEnabled(c.running);
        // Directions that no typed letter sets: any steering shows.
        P1Dir = 1;
        P2Dir = 2;
        Open(c.menu(), c.opening);
        QMenu* menu = c.menu()->Menu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }));
        const bool running = c.menu() == frmMain->mnuHelp && c.running;
        EXPECT_EQ(frmMain->Timer1->Enabled(), running);
        for (const Typed& t : typed) {
            SCOPED_TRACE(t.text);
            qt_handleKeyEvent(nullptr, QEvent::KeyPress, t.key, Qt::NoModifier, QString::fromLatin1(t.text));
            qt_handleKeyEvent(nullptr, QEvent::KeyRelease, t.key, Qt::NoModifier, QString::fromLatin1(t.text));
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activePopupWidget(), menu) << "the menu closed";
            EXPECT_EQ(P1Dir, 1);
            EXPECT_EQ(P2Dir, 2);
            EXPECT_EQ(frmMain->Timer1->Enabled(), running);
            EXPECT_EQ(frmMain->Timer3->Enabled(), running);
        }
        // Escape gives the keyboard back to the game.
        qt_handleKeyEvent(nullptr, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        qt_handleKeyEvent(nullptr, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        PressKey(window, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
        PressKey(window, Qt::Key_Right, Qt::NoModifier);
        EXPECT_EQ(P2Dir, 2);
        EXPECT_EQ(P1Dir, 3);
    }
}

} // namespace
