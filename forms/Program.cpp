// SPDX-License-Identifier: MIT
// The program's start-up: the application object and its four windows, made in order.
#include "forms/Program.h"

#include "AppInfo.h"
#include "forms/Layout.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"

#include <QGuiApplication>

using namespace vcl;

void CreateProgram()
{
    Application = new TApplication;
    Application->Initialize();
    Application->SetTitle(QStringLiteral("Blobrush"));
    // Lets the desktop match the running game to its installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(BLOBRUSH_APP_ID));
    QCoreApplication::setApplicationVersion(QStringLiteral(BLOBRUSH_VERSION));
    Application->SetIcon(ProgramIcon());
    Application->CreateForm(frmMain);
    Application->CreateForm(AboutBox);
    Application->CreateForm(AboutBox1);
    Application->CreateForm(AboutBox2);
}

void DestroyProgram()
{
    delete Application;
    frmMain = nullptr;
    AboutBox = nullptr;
    AboutBox1 = nullptr;
    AboutBox2 = nullptr;
}

int RunProgram()
{
    CreateProgram();
    const int result = Application->Run();
    DestroyProgram();
    return result;
}
