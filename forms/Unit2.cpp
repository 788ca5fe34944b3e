// The About box: the product name, an authorship notice and the help text.
#include "forms/Unit2.h"

using namespace vcl;

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* AOwner)
    : TForm(AOwner)
{
}

void TAboutBox::LoadLayout()
{
    OKButton = new TButton(this);
    OKButton->SetParent(this);
    OKButton->SetCaption(QStringLiteral("OK"));
    OKButton->SetModalResult(mrOk);
    OKButton->SetDefault(true);
}
