// SPDX-License-Identifier: MIT
// The program's entry: a Qt application that takes no command line, then the game.
#include "forms/Program.h"
#include "vcl/Display.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int, char** argv)
{
    std::string problem;
    if (!vcl::PrepareDisplay(problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    vcl::PreferPlainImages();
    // Only the program's name goes to Qt: the game reads no command line.
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    QApplication app(argc, args);
    const int result = RunProgram();
    // As Qt Wayland 6.4 takes its connection down at the end, its event thread may be left
    // waiting in a read that nothing finishes, and the program then hangs or crashes on its
    // way out. The windows are gone and nothing is left to save, so there the program ends
    // as it stands.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
