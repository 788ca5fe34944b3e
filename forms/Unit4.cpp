// The splash window that greets the players once at start.
#include "forms/Unit4.h"

using namespace vcl;

TAboutBox2* AboutBox2 = nullptr;

TAboutBox2::TAboutBox2(TComponent* AOwner)
    : TForm(AOwner)
{
}

void TAboutBox2::LoadLayout()
{
    OKButton = new TButton(this);
    OKButton->SetParent(this);
    OKButton->SetCaption(QStringLiteral("OK"));
    OKButton->SetModalResult(mrOk);
    OKButton->SetDefault(true);
}
