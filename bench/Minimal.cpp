// SPDX-License-Identifier: MIT
// The yardstick for start-up and memory: the least a Qt Widgets program can be, one
// window holding one label.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    QLabel label(QStringLiteral("Hello"), &window);
    window.resize(200, 100);
    window.show();
    return QApplication::exec();
}
