// SPDX-License-Identifier: MIT
// The splash window that greets the players once at start.
#pragma once

#include "vcl/Vcl.h"

class TAboutBox2 : public vcl::TForm {
public:
    explicit TAboutBox2(vcl::TComponent* AOwner);
    void LoadLayout();

    vcl::TImage* Image1;
    vcl::TLabel* Label1;
    vcl::TLabel* Label2;
    vcl::TLabel* Label3;
    vcl::TButton* OKButton;
};

extern TAboutBox2* AboutBox2;
