// SPDX-License-Identifier: MIT
// The program's entry: a Qt application that takes no command line, then the game.
#include "forms/Program.h"
#include "vcl/Display.h"

#include <QApplication>

#include <cstdio>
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
    return RunProgram();
}
