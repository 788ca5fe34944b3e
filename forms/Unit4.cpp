// SPDX-License-Identifier: MIT
// The splash window that greets the players once at start: its layout.
#include "forms/Unit4.h"

#include "forms/Layout.h"

using namespace vcl;

TAboutBox2* AboutBox2 = nullptr;

TAboutBox2::TAboutBox2(TComponent* AOwner)
    : TForm(AOwner)
{
}

void TAboutBox2::LoadLayout()
{
    SetName(QStringLiteral("AboutBox2"));
    // A title bar with no text and no buttons: only OK or Enter closes the window.
    SetCaption(QStringLiteral(" "));
    // A screen reader says what the window is, though the title bar shows nothing.
    SetAccessibleName(QStringLiteral("Blobrush"));
    SetBorder(TFormBorderStyle::bsSingle, 0);
    SetPosition(TPosition::poScreenCenter);
    SetClientWidth(233);
    SetClientHeight(63);
    SetColor(clBtnFace);

    Image1 = new TImage(this);
    Label1 = new TLabel(this);
    Label2 = new TLabel(this);
    Label3 = new TLabel(this);
    OKButton = new TButton(this);

    Image1->SetParent(this);
    Image1->SetBounds(0, 0, 64, 64);
    Image1->SetTransparent(true);
    LoadPicture(Image1, QStringLiteral("SPLASHLOGO"));

    PlaceLabels(this,
        {
            {Label1, 72, 4, "Presents", kPlainFont},
            {Label2, 76, 20, "Blobrush", kHeadingFont},
            {Label3, 80, 48, "a 21th century freeware", kPlainFont},
        });

    // One row taller than the client area, like the logo: its bottom edge is cut off.
    OKButton->SetParent(this);
    OKButton->SetBounds(207, 0, 26, 64);
    OKButton->SetCaption(QStringLiteral("OK"));
    OKButton->SetModalResult(mrOk);
    OKButton->SetDefault(true);
    // No control takes the focus, so the window keeps it and Enter reaches the default button.
    OKButton->SetTabStop(false);
}
