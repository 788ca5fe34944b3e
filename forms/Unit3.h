// The Options dialog: ball colours and speeds, the Scout's speed, the Totally screwed mode and the field size.
#pragma once

#include "vcl/Vcl.h"

class TAboutBox1 : public vcl::TForm {
public:
    explicit TAboutBox1(vcl::TComponent* AOwner);
    void LoadLayout();

    vcl::TButton* OKButton;
};

extern TAboutBox1* AboutBox1;
