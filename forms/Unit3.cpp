// SPDX-License-Identifier: MIT
// The Options dialog's layout, and its handlers that change the game at once through the main window.
#include "forms/Unit3.h"

#include "forms/Layout.h"
#include "forms/Unit1.h"
#include "game/GameState.h"
#include "game/Rules.h"

#include <cstddef>
#include <cstdint>

using namespace vcl;

// Lays out the Options dialog and carries each choice straight into the game. A box's handler
// looks its selected index up in a table through Chosen, then writes the entry to the shared game
// variables or to the main window's controls; an index without an entry changes nothing. List
// order and table order must therefore agree. The handlers use frmMain unchecked, so the main
// window must exist before any of them runs.
TAboutBox1* AboutBox1 = nullptr;

namespace {

// The ball picture for each colour, in the order of the colour lists.
const char* const kBallPictures[] = {"Boll1", "Boll2", "Boll3", "Boll4", "Boll5", "Boll6", "Boll7"};
// The entry that a list's selected index chooses; none for an index outside the table,
// such as -1 while the user's typing matches no item.
template <class T, std::size_t N>
const T* Chosen(const T (&table)[N], int index)
{
    // The sign is tested first and N is cast to int, so -1 is not turned into a huge unsigned
    // number. With the seven ball pictures, index 6 gives "Boll7" and 7 gives null. The pointer
    // leads into the table itself, which lets ComboBox6Change work the index out again.
    return index >= 0 && index < int(N) ? &table[index] : nullptr;
}

// Loads the same picture into the ball on the field and its preview, so the two stay alike.
// "Green" is index 3 and gives "Boll4". Both players draw on one table, and nothing stops them
// choosing the same colour.
void ShowColour(const TComboBox* box, TImage* ball, TImage* preview)
{
    if (const auto* name = Chosen(kBallPictures, box->ItemIndex())) {
        LoadPicture(ball, QString::fromLatin1(*name));
        LoadPicture(preview, QString::fromLatin1(*name));
    }
}

// Writes through the reference into P1Speed or P2Speed, which Timer1Time reads afresh on each
// tick. The old step stays while no item is chosen.
void SetStep(const TComboBox* box, std::int32_t& speed)
{
    if (const auto* step = Chosen(rules::kPlayerSteps, box->ItemIndex()))
        speed = *step;
}

} // namespace

TAboutBox1::TAboutBox1(TComponent* AOwner)
    : TForm(AOwner)
{
}

void TAboutBox1::LoadLayout()
{
    SetName(QStringLiteral("AboutBox1"));
    SetCaption(QStringLiteral("Options"));
    SetBorder(TFormBorderStyle::bsDialog, biSystemMenu);
    SetPosition(TPosition::poScreenCenter);
    SetClientWidth(316);
    SetClientHeight(376);
    SetColor(clGreen);
    SetFont(kPlainFont);

    // Made first, as the tables below copy these pointers.
    Panel1 = new TPanel(this);
    OKButton = new TButton(this);
    ComboBox1 = new TComboBox(this);
    ComboBox2 = new TComboBox(this);
    lblOptPlayer1 = new TLabel(this);
    lblOptPlayer2 = new TLabel(this);
    ComboBox3 = new TComboBox(this);
    ComboBox4 = new TComboBox(this);
    lblOptP1Color = new TLabel(this);
    lblOptP1Speed = new TLabel(this);
    lblOptP2Color = new TLabel(this);
    lblOptP2Speed = new TLabel(this);
    lblOptScout = new TLabel(this);
    ComboBox5 = new TComboBox(this);
    lblOptScoutSpeed = new TLabel(this);
    CheckBox1 = new TCheckBox(this);
    imgPreBoll1 = new TImage(this);
    imgPreBoll2 = new TImage(this);
    lblOptGame = new TLabel(this);
    ComboBox6 = new TComboBox(this);
    lblOptGameSize = new TLabel(this);

    Panel1->SetParent(this);
    // Ends at 305 across and 337 down, which leaves room below for the OK button at 344.
    // Everything but that button stands on this panel.
    Panel1->SetBounds(8, 8, 297, 329);
    Panel1->SetColor(clBtnFace);

    PlaceLabels(Panel1,
        {
            {lblOptPlayer1, 12, 20, "Player 1", kHeadingFont},
            {lblOptP1Color, 12, 48, "Color", kPlainFont},
            {lblOptP1Speed, 12, 96, "Speed", kPlainFont},
            {lblOptPlayer2, 156, 20, "Player 2", kHeadingFont},
            {lblOptP2Color, 156, 48, "Color", kPlainFont},
            {lblOptP2Speed, 156, 96, "Speed", kPlainFont},
            {lblOptScout, 12, 156, "Scout", kHeadingFont},
            {lblOptScoutSpeed, 12, 184, "Speed", kPlainFont},
            {lblOptGame, 156, 156, "Game", kHeadingFont},
            {lblOptGameSize, 156, 184, "Size", kPlainFont},
        });

    // Seven names for the seven entries of kBallPictures: an eighth without a picture would be
    // listed but choose nothing.
    const QStringList colours{QStringLiteral("Blue"), QStringLiteral("Red"), QStringLiteral("Yellow"),
        QStringLiteral("Green"), QStringLiteral("Brown"), QStringLiteral("Purple"), QStringLiteral("Black")};
    // A speed box lists its levels by number, one for each step of its table.
    const auto levels = [](std::size_t count) {
        // Counts from 1, so the item at index i reads i + 1: level "2" picks entry 1 of its step
        // table.
        QStringList numbers;
        for (std::size_t n = 1; n <= count; ++n)
            numbers << QString::number(n);
        return numbers;
    };
    const QStringList speeds = levels(std::size(rules::kPlayerSteps));
    const QStringList scoutSpeeds = levels(std::size(rules::kScoutSteps));
    // The order of rules::kFieldSizes and of kMainWindowLayouts: 0 small, 1 large.
    const QStringList sizes{QStringLiteral("Small"), QStringLiteral("Large")};
    struct ComboRow {
        TComboBox* box;
        TLabel* label;
        int left, top;
        // A reference, so two boxes can share one list; the lists live until LoadLayout returns.
        const QStringList& items;
        const char* text;
        const char* hint;
        void (TAboutBox1::*handler)(TObject*);
    };
    // The texts show the state the game opens in, such as the large field and the blue and red
    // balls; they set nothing themselves.
    const ComboRow combos[] = {
        {ComboBox1, lblOptP1Color, 8, 64, colours, "Blue", "Changes the color of Player1's ball",
            &TAboutBox1::ComboBox1Change},
        {ComboBox2, lblOptP2Color, 152, 64, colours, "Red", "Changes the color of Player2's ball",
            &TAboutBox1::ComboBox2Change},
        {ComboBox3, lblOptP1Speed, 8, 112, speeds, "2", "Changes Player1's speed", &TAboutBox1::ComboBox3Change},
        {ComboBox4, lblOptP2Speed, 152, 112, speeds, "2", "Changes Player2's speed", &TAboutBox1::ComboBox4Change},
        {ComboBox5, lblOptScoutSpeed, 8, 200, scoutSpeeds, "2", "Changes the white ball's speed",
            &TAboutBox1::ComboBox5Change},
        {ComboBox6, lblOptGameSize, 152, 200, sizes, "Large", "Changes the size of the play field",
            &TAboutBox1::ComboBox6Change},
    };
    for (const ComboRow& row : combos) {
        // The label above the box names it to a screen reader: "Speed" under "Player 1" and under "Scout" alike,
        // so the box is told apart by where it stands and by its hint.
        row.label->SetFocusControl(row.box);
        row.box->SetParent(Panel1);
        row.box->SetBounds(row.left, row.top, 89, 21);
        row.box->SetItems(row.items);
        // Lines of 13 pixels, so a dropped-down list shows each item without scrolling.
        row.box->SetItemHeight(13);
        row.box->SetText(QString::fromLatin1(row.text));
        row.box->SetHint(QString::fromLatin1(row.hint));
        row.box->SetShowHint(true);
        // Attached after the items and text are in, so filling the box cannot run a handler that
        // changes the game.
        row.box->OnChange = [this, handler = row.handler](TObject* Sender) { (this->*handler)(Sender); };
    }

    CheckBox1->SetParent(Panel1);
    CheckBox1->SetBounds(8, 234, 97, 17);
    CheckBox1->SetCaption(QStringLiteral("Totally screwed"));
    CheckBox1->SetChecked(false);
    CheckBox1->SetHint(QStringLiteral("The white ball starts changing direciton every two seconds"));
    CheckBox1->SetShowHint(true);
    // Also attached last: CheckBox1Click on an unchecked box would reset the Scout's velocity.
    CheckBox1->OnClick = [this](TObject* Sender) { CheckBox1Click(Sender); };

    struct PreviewRow {
        TImage* image;
        int left;
        const char* picture;
    };
    // Each preview stands 7 pixels right of its colour box: 8 + 89 + 7 = 104 and 152 + 89 + 7 =
    // 248. The pictures match the boxes' first texts and the balls that the main window loads.
    const PreviewRow previews[] = {
        {imgPreBoll1, 104, "BOLL1"},
        {imgPreBoll2, 248, "BOLL2"},
    };
    for (const PreviewRow& row : previews) {
        row.image->SetParent(Panel1);
        row.image->SetBounds(row.left, 59, 32, 32);
        row.image->SetTransparent(true);
        LoadPicture(row.image, QString::fromLatin1(row.picture));
    }

    OKButton->SetParent(this);
    OKButton->SetBounds(119, 344, 75, 25);
    OKButton->SetCaption(QStringLiteral("OK"));
    // Closes the dialog and no more; there is nothing left to apply or take back.
    OKButton->SetModalResult(mrOk);
    OKButton->SetDefault(true);

    // The size box comes before the check box that stands below the Scout's speed box.
    TWinControl::SetTabOrder({ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, CheckBox1, OKButton});
}

void TAboutBox1::ComboBox1Change(TObject*) { ShowColour(ComboBox1, frmMain->ShpBoll1, imgPreBoll1); }

void TAboutBox1::ComboBox2Change(TObject*) { ShowColour(ComboBox2, frmMain->ShpBoll2, imgPreBoll2); }

// The step holds only the distance; the direction stays in P1Dir, so a change of speed does not
// turn the ball.
void TAboutBox1::ComboBox3Change(TObject*) { SetStep(ComboBox3, P1Speed); }

void TAboutBox1::ComboBox4Change(TObject*) { SetStep(ComboBox4, P2Speed); }

void TAboutBox1::ComboBox5Change(TObject*)
{
    // Both axes get the same step, so the Scout's former heading is lost and it sets off on a
    // diagonal. While Timer2 runs, its next tick replaces this choice.
    if (const auto* step = Chosen(rules::kScoutSteps, ComboBox5->ItemIndex())) {
        ScoutDX = *step;
        ScoutDY = *step;
    }
}

void TAboutBox1::CheckBox1Click(TObject*)
{
    // The Scout keeps its velocity until Timer2's first tick, two seconds on; each tick then draws
    // 3 to 22 for either axis. SwitchPlay leaves Timer2 alone, so it also runs while play is
    // paused.
    if (CheckBox1->Checked()) {
        frmMain->Timer2->SetEnabled(true);
        return;
    }
    // Stopped before the velocity is restored. The Scout returns to its starting step whatever
    // level ComboBox5 shows.
    frmMain->Timer2->SetEnabled(false);
    ScoutDX = rules::kStartScoutStep;
    ScoutDY = rules::kStartScoutStep;
}

void TAboutBox1::ComboBox6Change(TObject*)
{
    const rules::FieldSize* size = Chosen(rules::kFieldSizes, ComboBox6->ItemIndex());
    if (!size)
        return;
    // The distance from the table's start is the index: "Small" gives 0, and so labels at 216 and
    // a window of 324 by 336. The static_assert in Layout.h keeps both tables equally long.
    const MainWindowLayout& layout = kMainWindowLayouts[size - rules::kFieldSizes];
    TfrmMain& main = *frmMain;
    for (TLabel* label : {main.lblGameEnds1, main.lblGameEnds2, main.lblPlayer1, main.lblPlayer1pts, main.lblPlayer2,
             main.lblPlayer2pts})
        label->SetLeft(layout.labelLeft);
    // Only the height of the players' balls is set anew. One left beyond the new right wall is
    // turned left by MovePlayer and walks back, and Bounce brings the Scout in likewise. Scores
    // and directions stay, so the match goes on.
    main.ShpBoll1->SetTop(size->ballTop);
    main.ShpBoll2->SetTop(size->ballTop);
    main.SB->SetWidth(size->field.width);
    main.SB->SetHeight(size->field.height);
    // Outer sizes; the library derives the client area from them, and the window keeps
    // its top-left corner.
    main.SetWidth(layout.window.width);
    main.SetHeight(layout.window.height);
}
