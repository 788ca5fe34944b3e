// SPDX-License-Identifier: MIT
// The yardstick for start-up and memory: the least a Qt Widgets program can be, one
// window holding one label, with the game's platform settings (Platform.h).
#include "Platform.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    bench::TalkToTheDisplayAsTheGame();
    QApplication app(argc, argv);
    bench::LookAsTheGame();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    QLabel label(QStringLiteral("Hello"), &window);
    window.resize(200, 100);
    window.show();
    return QApplication::exec();
}
