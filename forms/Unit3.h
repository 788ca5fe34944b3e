// SPDX-License-Identifier: MIT
// The Options dialog: ball colours and speeds, the Scout's speed, the Totally screwed mode and the field size.
#pragma once

#include "vcl/Vcl.h"

// Lets the player change the game while the dialog is still open: a handler runs on each change
// and writes straight to the shared speeds or the main window. The constructor creates no
// controls, so LoadLayout has to run before the dialog is used. Closing it undoes nothing.
class TAboutBox1 : public vcl::TForm {
public:
    explicit TAboutBox1(vcl::TComponent* AOwner);
    void LoadLayout();

    vcl::TPanel* Panel1;
    vcl::TButton* OKButton;
    vcl::TComboBox* ComboBox1;
    vcl::TComboBox* ComboBox2;
    vcl::TLabel* lblOptPlayer1;
    vcl::TLabel* lblOptPlayer2;
    vcl::TComboBox* ComboBox3;
    vcl::TComboBox* ComboBox4;
    vcl::TLabel* lblOptP1Color;
    vcl::TLabel* lblOptP1Speed;
    vcl::TLabel* lblOptP2Color;
    vcl::TLabel* lblOptP2Speed;
    vcl::TLabel* lblOptScout;
    vcl::TComboBox* ComboBox5;
    vcl::TLabel* lblOptScoutSpeed;
    vcl::TCheckBox* CheckBox1;
    vcl::TImage* imgPreBoll1;
    vcl::TImage* imgPreBoll2;
    vcl::TLabel* lblOptGame;
    vcl::TComboBox* ComboBox6;
    vcl::TLabel* lblOptGameSize;

    // The handlers ignore Sender and read their own box, so each must stay tied to the control it
    // names.
    void ComboBox1Change(vcl::TObject* Sender);
    void ComboBox2Change(vcl::TObject* Sender);
    void ComboBox3Change(vcl::TObject* Sender);
    void ComboBox4Change(vcl::TObject* Sender);
    void ComboBox5Change(vcl::TObject* Sender);
    void CheckBox1Click(vcl::TObject* Sender);
    void ComboBox6Change(vcl::TObject* Sender);
};

extern TAboutBox1* AboutBox1;
