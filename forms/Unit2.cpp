// SPDX-License-Identifier: MIT
// The About box: the product name, an authorship notice and the help text, as its layout.
#include "forms/Unit2.h"

#include "forms/Layout.h"

using namespace vcl;

// Builds a fixed-size dialog whose contents come from constants: a heading panel, a memo filled
// from the text table and an OK button. The constructor only hands the owner on, and LoadLayout
// then creates the controls, so it has to run before any member pointer is used. No handler is
// attached, since the button's modal result does the closing. The pointer here starts null, and
// neither method sets it.
TAboutBox* AboutBox = nullptr;

namespace {

// The help text, one entry per line of the memo. Lines 3 and 7 end in a space.
constexpr const char* kHelpText[] = {
    "How to play:",
    "=============================================",
    "Player 1 and Player 2 controls one ball each. They have ",
    "to make contact with the Scout (the white ball) in order",
    "to get points. The player that first reaches the score limit",
    "(default is 100 points) wins. To play, you just press one of",
    "the direction keys to go that way. ",
    "Remember, you don't have to keep the button pressed.",
    "Now press \"P\" to start the game.",
    "",
    "Controls:",
    "=============================================",
    "Player 1",
    "Use the arrow keys to decide the direction of you ball",
    "",
    "Player 2",
    "R = Up",
    "F = Down",
    "D = Left",
    "G = Right",
    "",
    "P = Pause/resume game",
    "",
    "Notes",
    "=============================================",
    "In the options menu you can change the color and speed",
    "of your ball. You can also change the Scout's speed to",
    "make things harder. The \"Totally screwed\" mode",
    "screws up the behavior of the Scout.",
    "",
    "Known bug",
    "=============================================",
    "You can go through the wall if you keep a button pressed.",
    "Although you want get any points that way so why do so?",
    "I don't know how to fix it so don't mind about it.",
    "",
    "Distribution:",
    "=============================================",
    "Blobrush is free software under the MIT License: anyone may",
    "copy, change and pass it on, as long as the notice stays.",
    "",
    "Questions, ideas and suggestions are always welcome.",
    "Write to blobrush@example.org and tell us yours!",
    "",
    "Thanks to:",
    "=============================================",
    "Everyone who played the first versions.",
    "The testers who found the way through the wall.",
    "All who sent ideas for the options menu.",
    "The friends who shared a keyboard with us.",
    "Those who played until their fingers hurt.",
    "Everyone who asked for just one more game.",
    "The keyboards that survived the matches.",
    "Our families, for their patience.",
    "The makers of the tools we built it with.",
    "Everyone who passed the game on to a friend.",
    "And you, for playing Blobrush!",
};

} // namespace

TAboutBox::TAboutBox(TComponent* AOwner)
    : TForm(AOwner)
{
}

// Meant for one call per window: each call creates a new set of controls and overwrites the
// pointers to the previous ones.
void TAboutBox::LoadLayout()
{
    SetName(QStringLiteral("AboutBox"));
    SetCaption(QStringLiteral("About Blobrush"));
    SetBorder(TFormBorderStyle::bsDialog, biSystemMenu);
    SetPosition(TPosition::poScreenCenter);
    SetClientWidth(316);
    SetClientHeight(272);
    SetColor(clGreen);

    Panel1 = new TPanel(this);
    lblBlobrush = new TLabel(this);
    Notice = new TLabel(this);
    OKButton = new TButton(this);
    Memo1 = new TMemo(this);

    Panel1->SetParent(this);
    Panel1->SetBounds(8, 8, 297, 73);

    // These places count from the panel's corner, not the window's, so moving the panel moves both
    // labels with it.
    PlaceLabels(Panel1,
        {
            {lblBlobrush, 106, 14, "Blobrush", kHeadingFont},
            {Notice, 60, 40, "Written by the Blobrush developers", kPlainFont},
        });

    OKButton->SetParent(this);
    // Centred under the panel: 119 + 75 / 2 and 8 + 297 / 2 both give 156.5. The memo above ends
    // at 96 + 129 = 225, which leaves a gap of 11 pixels.
    OKButton->SetBounds(119, 236, 75, 25);
    OKButton->SetCaption(QStringLiteral("OK"));
    // In a modal window a click hands this result to the form, which ends ShowModal without an
    // OnClick handler.
    OKButton->SetModalResult(mrOk);
    OKButton->SetDefault(true);
    OKButton->SetTabStop(true);

    Memo1->SetParent(this);
    Memo1->SetBounds(8, 96, 297, 129);
    Memo1->SetColor(clWhite);
    Memo1->SetTabStop(true);
    // The loop takes its length from the table, so a new help line needs only a new entry there.
    // Each byte becomes one character, so entries must stay within Latin-1.
    QStringList lines;
    for (const char* line : kHelpText)
        lines << QString::fromLatin1(line);
    Memo1->SetLines(lines);

    // OK first, so it holds the focus when the box opens and Enter closes it.
    SetTabOrder({OKButton, Memo1});
}
