// The splash window that greets the players once at start: its layout.
#include "forms/Unit4.h"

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
    Image1->Picture()->LoadFromResourceName(QStringLiteral("SPLASHLOGO"));

    const TFont regular;
    const TFont heading{QStringLiteral("MS Sans Serif"), 19, true};
    struct LabelRow {
        TLabel* label;
        int left, top;
        const char* caption;
        const TFont& font;
    };
    const LabelRow labels[] = {
        {Label1, 72, 4, "Presents", regular},
        {Label2, 76, 20, "Blobrush", heading},
        {Label3, 80, 48, "a 21th century freeware", regular},
    };
    for (const LabelRow& row : labels) {
        row.label->SetParent(this);
        row.label->SetFont(row.font);
        row.label->SetLeft(row.left);
        row.label->SetTop(row.top);
        row.label->SetCaption(QString::fromLatin1(row.caption));
    }

    // One row taller than the client area, like the logo: its bottom edge is cut off.
    OKButton->SetParent(this);
    OKButton->SetBounds(207, 0, 26, 64);
    OKButton->SetCaption(QStringLiteral("OK"));
    OKButton->SetModalResult(mrOk);
    OKButton->SetDefault(true);
    // No control takes the focus, so the window keeps it and Enter reaches the default button.
    OKButton->SetTabStop(false);
}
