// SPDX-License-Identifier: MIT
// The application object and the ending of the program.
#include "vcl/Forms.h"
#include "vcl/Style.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace vcl {

TApplication* Application = nullptr;

namespace {

std::function<void()> haltHandler;

} // namespace

TApplication::TApplication()
    : TComponent(nullptr)
{
}

TApplication::~TApplication()
{
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    // The windows ask for the classic dialog font; an installed sans of close metrics
    // answers, so every text fits the box it was laid out for.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    UsePicturesOnDemand();
}

void TApplication::SetTitle(const QString& value) { QCoreApplication::setApplicationName(value); }

void TApplication::SetIcon(const QImage& icon) { QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon))); }

int TApplication::Run()
{
    if (!mainForm_)
        return 0;
    mainForm_->Show();
    return QApplication::exec();
}

void TApplication::Terminate() { QCoreApplication::quit(); }

void Halt()
{
    if (haltHandler)
        haltHandler();
    std::fflush(nullptr);
    std::_Exit(0);
}

void SetHaltHandler(std::function<void()> handler) { haltHandler = std::move(handler); }

} // namespace vcl
