// The program's entry: a Qt application that takes no command line, then the game.
#include "forms/Program.h"

#include <QApplication>

int main(int, char** argv)
{
    // Only the program's name goes to Qt: the game reads no command line.
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    QApplication app(argc, args);
    return RunProgram();
}
