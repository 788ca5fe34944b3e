// SPDX-License-Identifier: MIT
// The program's start-up: the application object and its four windows.
#pragma once

// Sets up the application object and creates the four windows in their order, hidden.
void CreateProgram();
// Destroys the windows and the application object.
void DestroyProgram();
// Creates the program, shows the main window (after the splash window) and runs the
// message loop until the program is told to end.
int RunProgram();
