// SPDX-License-Identifier: MIT
// One QApplication per test binary, on the offscreen platform unless told otherwise.
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
#ifdef Q_OS_WIN
    // Qt's Windows event loop skips its own timer for posted events and sleeps on, which leaves them waiting until
    // another window message comes; under Wine a posted event starts that timer, and on the offscreen platform
    // nothing else may come for as long as the program's longest timer. A timer of the test's own comes often.
    QTimer wake;
    wake.start(50);
#endif
    return RUN_ALL_TESTS();
}
