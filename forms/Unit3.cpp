// The Options dialog: ball colours and speeds, the Scout's speed, the Totally screwed mode and the field size.
#include "forms/Unit3.h"

using namespace vcl;

TAboutBox1* AboutBox1 = nullptr;

TAboutBox1::TAboutBox1(TComponent* AOwner)
    : TForm(AOwner)
{
}

void TAboutBox1::LoadLayout()
{
    OKButton = new TButton(this);
    OKButton->SetParent(this);
    OKButton->SetCaption(QStringLiteral("OK"));
    OKButton->SetModalResult(mrOk);
    OKButton->SetDefault(true);
}
