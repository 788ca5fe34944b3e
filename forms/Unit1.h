// SPDX-License-Identifier: MIT
// The main window: play field, score labels, timers and menu bar, and the rules that
// its events run.
//
// A map of the names, which the windows keep from the game's first design:
//   windows      frmMain (this one, Unit1), AboutBox (the About box, Unit2),
//                AboutBox1 (the Options dialog, Unit3), AboutBox2 (the splash, Unit4)
//   balls        ShpBoll1 and ShpBoll2 the players' balls, ShpBoll3 the Scout
//   field        SB the black play field, Image1 its background picture inside it
//   timers       Timer1 moves the players' balls, Timer3 the Scout (and counts the
//                points), Timer2 draws the Scout's velocity anew ("Totally screwed")
//   menus        mnuGame (pauses as it opens), mnuNewGame with mnuGameLevel1..3 (100,
//                500, 1000 points), mnuGameOptions, N1 (a separator), mnuGameExit;
//                mnuHelp with mnuAboutBlobrush
//   game state   game/GameState.h: P1Dir, P2Dir (0 up, 1 down, 2 left, 3 right),
//                ScoutDX, ScoutDY, P1Speed, P2Speed, Limit100, Limit500, Limit1000
//   rules        game/Rules.h, as plain arithmetic; forms/MainRules.cpp runs them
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
