// SPDX-License-Identifier: MIT
// The main window: play field, score labels, timers and menu bar, and the rules that
// its events run.
#pragma once

#include "game/GameState.h"
#include "vcl/Vcl.h"

class TfrmMain : public vcl::TForm {
public:
    explicit TfrmMain(vcl::TComponent* AOwner);
    void LoadLayout();

    vcl::TScrollBox* SB;
    vcl::TTimer* Timer1;
    vcl::TTimer* Timer3;
    vcl::TMainMenu* MainMenu1;
    vcl::TMenuItem* mnuGame;
    vcl::TMenuItem* mnuGameExit;
    vcl::TLabel* lblPlayer2;
    vcl::TLabel* lblPlayer1;
    vcl::TLabel* lblPlayer2pts;
    vcl::TLabel* lblPlayer1pts;
    vcl::TImage* Image1;
    vcl::TMenuItem* mnuHelp;
    vcl::TMenuItem* mnuAboutBlobrush;
    vcl::TImage* ShpBoll1;
    vcl::TImage* ShpBoll2;
    vcl::TImage* ShpBoll3;
    vcl::TMenuItem* N1;
    vcl::TMenuItem* mnuNewGame;
    vcl::TMenuItem* mnuGameLevel1;
    vcl::TMenuItem* mnuGameLevel2;
    vcl::TMenuItem* mnuGameLevel3;
    vcl::TLabel* lblGameEnds1;
    vcl::TLabel* lblGameEnds2;
    vcl::TMenuItem* mnuGameOptions;
    vcl::TTimer* Timer2;

    void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void Timer1Time(vcl::TObject* Sender);
    void FormKeyPress(vcl::TObject* Sender, char& Key);
    void FormCreate(vcl::TObject* Sender);
    void Timer3Timer(vcl::TObject* Sender);
    void mnuGameExitClick(vcl::TObject* Sender);
    void mnuAboutBlobrushClick(vcl::TObject* Sender);
    void mnuGameLevel1Click(vcl::TObject* Sender);
    void mnuGameLevel2Click(vcl::TObject* Sender);
    void mnuGameLevel3Click(vcl::TObject* Sender);
    void mnuGameOptionsClick(vcl::TObject* Sender);
    void mnuGameClick(vcl::TObject* Sender);
    void Timer2Timer(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);

    // Both players up, both scores "0", the balls to their start places for the
    // present field height.
    void ResetBoard();
};

extern TfrmMain* frmMain;
