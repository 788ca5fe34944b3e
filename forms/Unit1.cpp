// SPDX-License-Identifier: MIT
// The main window's layout, and its handlers that open the other windows.
#include "forms/Unit1.h"

#include "forms/Layout.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "game/Rules.h"

using namespace vcl;

// Builds the main window and opens the other three from it. LoadLayout makes the controls, places
// them and ties timers, menu items and window events to TfrmMain's handlers. The three handlers at
// the end show another window modally, so they rely on CreateProgram having made all four before
// the main window appears. The pointer below is null before CreateProgram and again after
// DestroyProgram.
TfrmMain* frmMain = nullptr;

// Only passes the owner on: the control pointers hold no usable value until LoadLayout has run.
TfrmMain::TfrmMain(TComponent* AOwner)
    : TForm(AOwner)
{
}

void TfrmMain::LoadLayout()
{
    SetName(QStringLiteral("frmMain"));
    SetCaption(QStringLiteral("Blobrush"));
    // A fixed border without a maximise button: the field's size changes only through the Options
    // dialog.
    SetBorder(TFormBorderStyle::bsSingle, biSystemMenu | biMinimize);
    SetPosition(TPosition::poScreenCenter);
    SetColor(clGreen);
    SetIcon(ProgramIcon());

    // Every object is made before the first table below, because the tables copy the pointers as
    // they stand at that moment.
    SB = new TScrollBox(this);
    Timer1 = new TTimer(this);
    Timer3 = new TTimer(this);
    MainMenu1 = new TMainMenu(this);
    mnuGame = new TMenuItem(this);
    mnuGameExit = new TMenuItem(this);
    lblPlayer2 = new TLabel(this);
    lblPlayer1 = new TLabel(this);
    lblPlayer2pts = new TLabel(this);
    lblPlayer1pts = new TLabel(this);
    Image1 = new TImage(this);
    mnuHelp = new TMenuItem(this);
    mnuAboutBlobrush = new TMenuItem(this);
    ShpBoll1 = new TImage(this);
    ShpBoll2 = new TImage(this);
    ShpBoll3 = new TImage(this);
    N1 = new TMenuItem(this);
    mnuNewGame = new TMenuItem(this);
    mnuGameLevel1 = new TMenuItem(this);
    mnuGameLevel2 = new TMenuItem(this);
    mnuGameLevel3 = new TMenuItem(this);
    lblGameEnds1 = new TLabel(this);
    lblGameEnds2 = new TLabel(this);
    mnuGameOptions = new TMenuItem(this);
    Timer2 = new TTimer(this);

    const int column = kLargeLayout.labelLeft;
    PlaceLabels(this,
        {
            {lblPlayer1, column, 16, "Player 1:", kHeadingFont},
            {lblPlayer1pts, column, 56, "0", kBoldFont},
            {lblPlayer2, column, 88, "Player 2:", kHeadingFont},
            {lblPlayer2pts, column, 128, "0", kBoldFont},
            {lblGameEnds1, column, 160, "Game ends at:", kBoldFont},
            {lblGameEnds2, column, 176, "100 points", kBoldFont},
        });

    // Read to a screen reader as what they are: each number as the score of the player above it, the limit as the
    // end of the game.
    lblPlayer1->SetFocusControl(lblPlayer1pts);
    lblPlayer2->SetFocusControl(lblPlayer2pts);
    lblGameEnds1->SetFocusControl(lblGameEnds2);
    lblPlayer1pts->SetAccessibleDescription(QStringLiteral("Player 1's score"));
    lblPlayer2pts->SetAccessibleDescription(QStringLiteral("Player 2's score"));
    lblGameEnds2->SetAccessibleDescription(QStringLiteral("The score that wins the game"));

    SB->SetParent(this);
    SB->SetAccessibleName(QStringLiteral("Play field"));
    const rules::Size field = rules::kLargeField.field;
    SB->SetBounds(kFieldPlace.left, kFieldPlace.top, field.width, field.height);
    SB->SetColor(clBlack);
    // The field is never focused, so the keys always reach the window's handlers.
    SB->SetTabStop(false);

    // Made in stacking order: the field's empty background lowest, Player 1's ball on top.
    Image1->SetParent(SB);
    // The border comes off on both sides, hence twice its width from each dimension.
    Image1->SetBounds(0, 0, field.width - 2 * rules::kFieldBorder, field.height - 2 * rules::kFieldBorder);
    Image1->SetAlign(TAlign::alClient);
    const rules::StartPlaces start = rules::StartPlacesFor(field.height);
    struct BallRow {
        TImage* image;
        int left, top, size;
        const char* picture;
    };
    // TouchesScout adds a fixed 16 and 8 pixels to the corners to find the centres, so a change of
    // these sizes needs a change there too. A picture name that the program does not carry makes
    // LoadPicture throw, which ends start-up.
    const BallRow balls[] = {
        {ShpBoll3, start.scout.left, start.scout.top, rules::kScoutSize, "SCOUT"},
        {ShpBoll2, start.player2.left, start.player2.top, rules::kBallSize, "BOLL2"},
        {ShpBoll1, start.player1.left, start.player1.top, rules::kBallSize, "BOLL1"},
    };
    for (const BallRow& row : balls) {
        row.image->SetParent(SB);
        row.image->SetBounds(row.left, row.top, row.size, row.size);
        row.image->SetTransparent(true);
        LoadPicture(row.image, QString::fromLatin1(row.picture));
    }

    struct TimerRow {
        TTimer* timer;
        int interval;
        void (TfrmMain::*handler)(TObject*);
    };
    // Intervals in milliseconds. All three start switched off: the key p starts Timer1 and Timer3
    // together, and the Options dialog's check box starts Timer2.
    const TimerRow timers[] = {
        {Timer1, 10, &TfrmMain::Timer1Time},
        {Timer3, 10, &TfrmMain::Timer3Timer},
        {Timer2, 2000, &TfrmMain::Timer2Timer},
    };
    for (const TimerRow& row : timers) {
        row.timer->SetEnabled(false);
        row.timer->SetInterval(row.interval);
        // The handler is copied into the lambda, since the table is gone by the time the timer
        // fires.
        row.timer->OnTimer = [this, handler = row.handler](TObject* Sender) { (this->*handler)(Sender); };
    }

    struct MenuRow {
        TMenuItem* item;
        const char* caption;
        void (TfrmMain::*handler)(TObject*);
    };
    // Rows without a handler are the two that only open a submenu or menu, and the separator,
    // whose caption is a lone dash.
    const MenuRow menuItems[] = {
        {mnuGame, "&Game", &TfrmMain::mnuGameClick},
        {mnuNewGame, "&New Game", nullptr},
        {mnuGameLevel1, "100 points", &TfrmMain::mnuGameLevel1Click},
        {mnuGameLevel2, "500 points", &TfrmMain::mnuGameLevel2Click},
        {mnuGameLevel3, "1000 points", &TfrmMain::mnuGameLevel3Click},
        {mnuGameOptions, "&Options", &TfrmMain::mnuGameOptionsClick},
        {N1, "-", nullptr},
        {mnuGameExit, "&Exit", &TfrmMain::mnuGameExitClick},
        {mnuHelp, "&Help", nullptr},
        {mnuAboutBlobrush, "&About...", &TfrmMain::mnuAboutBlobrushClick},
    };
    for (const MenuRow& row : menuItems) {
        row.item->SetCaption(QString::fromLatin1(row.caption));
        if (row.handler)
            row.item->OnClick = [this, handler = row.handler](TObject* Sender) { (this->*handler)(Sender); };
    }
    // Must agree with the "100 points" label above and with Limit100, which FormCreate sets;
    // StartNewGame later changes all three together.
    mnuGameLevel1->SetChecked(true);
    mnuNewGame->Add(mnuGameLevel1);
    mnuNewGame->Add(mnuGameLevel2);
    mnuNewGame->Add(mnuGameLevel3);
    mnuGame->Add(mnuNewGame);
    mnuGame->Add(mnuGameOptions);
    mnuGame->Add(N1);
    mnuGame->Add(mnuGameExit);
    mnuHelp->Add(mnuAboutBlobrush);
    MainMenu1->Add(mnuGame);
    MainMenu1->Add(mnuHelp);
    SetMenu(MainMenu1);
    // The window opens round the large field; its outer size counts the menu bar in.
    SetWidth(kLargeLayout.window.width);
    SetHeight(kLargeLayout.window.height);

    // FormCreate gives the steps and the score limit their first values; until it runs they are
    // zero and false.
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    // Key codes carry the arrows, which steer Player 1; typed characters carry r, f, d and g for
    // Player 2, and p for pause.
    OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
}

void TfrmMain::FormShow(TObject*) { AboutBox2->ShowModal(); }

// Play is already paused here, as opening the Game menu ran mnuGameClick. The modal result is
// ignored because the dialog applies each change at once.
void TfrmMain::mnuGameOptionsClick(TObject*) { AboutBox1->ShowModal(); }

void TfrmMain::mnuAboutBlobrushClick(TObject*) { AboutBox->ShowModal(); }
