// The About box: the product name, an authorship notice and the help text.
#pragma once

#include "vcl/Vcl.h"

class TAboutBox : public vcl::TForm {
public:
    explicit TAboutBox(vcl::TComponent* AOwner);
    void LoadLayout();

    vcl::TButton* OKButton;
};

extern TAboutBox* AboutBox;
