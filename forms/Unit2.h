// SPDX-License-Identifier: MIT
// The About box: the product name, an authorship notice and the help text.
#pragma once

#include "vcl/Vcl.h"

class TAboutBox : public vcl::TForm {
public:
    explicit TAboutBox(vcl::TComponent* AOwner);
    void LoadLayout();

    vcl::TPanel* Panel1;
    vcl::TLabel* lblBlobrush;
    vcl::TLabel* Notice;
    vcl::TButton* OKButton;
    vcl::TMemo* Memo1;
};

extern TAboutBox* AboutBox;
