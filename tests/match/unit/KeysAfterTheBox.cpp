// SPDX-License-Identifier: MIT
// The keyboard after the "Confirm" box, with no window manager to hand it back: keys from
// the platform reach the game again whichever way the box is answered.
#include "match/unit/Kit.h"

#include "game/Rules.h"

using namespace match;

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
    {"Yes clicked", [](QMessageBox* box) { ButtonOf(box, QStringLiteral("&Yes"))->animateClick(); }},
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
