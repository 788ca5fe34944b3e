// SPDX-License-Identifier: MIT
// The main window as a window: a fixed size with no maximise button, closing it ends the
// program's loop, and its timers restart their interval when switched off and on.
#include "main_window/unit/Kit.h"

#include <QTest>
#include <QTimer>

using namespace main_window;

namespace {

TEST_F(MainWindow, TimerSwitchedOffAndOnStartsAFreshInterval)
{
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
    QTimer::singleShot(0, [] { frmMain->Close(); });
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
    EXPECT_EQ(frmMain->Widget()->minimumSize(), frmMain->Widget()->maximumSize());
}

} // namespace
