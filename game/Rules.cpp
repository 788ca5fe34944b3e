// SPDX-License-Identifier: MIT
// The game's rules, run by the main window's keys, timers and menu commands: steering,
// the Scout's bounce, contact scoring, the end of a match and a new game.
#include "forms/Unit1.h"
#include "game/Random.h"

#include <cstdlib>

using namespace vcl;

namespace {

// One step in the player's direction, then the walls: each wall that the ball has
// reached overwrites the direction, so in a corner the last test, a vertical one, wins.
// Nothing is clamped; a ball beyond a wall comes back one step per tick.
void MovePlayer(std::int32_t& dir, std::int32_t step, TImage* ball, const TScrollBox* field)
{
    switch (dir) {
    case 0: ball->SetTop(ball->Top() - step); break;
    case 1: ball->SetTop(ball->Top() + step); break;
    case 2: ball->SetLeft(ball->Left() - step); break;
    case 3: ball->SetLeft(ball->Left() + step); break;
    }
    if (ball->Left() < 3)
        dir = 3;
    if (ball->Left() + ball->Width() >= field->Width() - 5)
        dir = 2;
    if (ball->Top() < 3)
        dir = 1;
    if (ball->Top() + ball->Height() >= field->Height() - 5)
        dir = 0;
}

// One axis of the Scout's bounce. It looks one step ahead and turns a step early, so it
// never reaches the field's edge. A Scout that already lies beyond the far edge (the
// field was made smaller under it) heads back in at its own speed instead of rocking
// out there for good.
std::int32_t Bounce(std::int32_t place, std::int32_t size, std::int32_t step, std::int32_t fieldSize)
{
    if (place + size >= fieldSize)
        return -std::abs(step);
    if (place + step <= 0 || place + size + step >= fieldSize)
        return -step;
    return step;
}

// Centres within 24 pixels of each other, the two radii added. The squares are summed
// wide: a ball steered far beyond a wall must not wrap round into a touch.
bool TouchesScout(const TImage* ball, const TImage* scout)
{
    const std::int64_t dx = std::int64_t(ball->Left()) + 16 - (std::int64_t(scout->Left()) + 8);
    const std::int64_t dy = std::int64_t(ball->Top()) + 16 - (std::int64_t(scout->Top()) + 8);
    return dx * dx + dy * dy <= 576;
}

void AddPoint(TLabel* score) { score->SetCaption(QString::number(score->Caption().toInt() + 1)); }

bool ReachedLimit(const QString& score)
{
    return (Limit100 && score == QLatin1String("100")) || (Limit500 && score == QLatin1String("500"))
        || (Limit1000 && score == QLatin1String("1000"));
}

void SwitchPlay(TfrmMain& form, bool on)
{
    form.Timer1->SetEnabled(on);
    form.Timer3->SetEnabled(on);
}

} // namespace

void TfrmMain::FormCreate(TObject*)
{
    ScoutDX = 5;
    ScoutDY = 5;
    P1Speed = 4;
    P2Speed = 4;
    Limit100 = true;
    Limit500 = false;
    Limit1000 = false;
}

void TfrmMain::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    switch (Key) {
    case VK_LEFT: P1Dir = 2; break;
    case VK_UP: P1Dir = 0; break;
    case VK_RIGHT: P1Dir = 3; break;
    case VK_DOWN: P1Dir = 1; break;
    }
}

void TfrmMain::FormKeyPress(TObject*, char& Key)
{
    switch (Key) {
    case 'r': P2Dir = 0; break;
    case 'f': P2Dir = 1; break;
    case 'd': P2Dir = 2; break;
    case 'g': P2Dir = 3; break;
    case 'p': SwitchPlay(*this, !Timer1->Enabled()); break;
    }
}

void TfrmMain::Timer1Time(TObject*)
{
    MovePlayer(P1Dir, P1Speed, ShpBoll1, SB);
    MovePlayer(P2Dir, P2Speed, ShpBoll2, SB);
}

void TfrmMain::Timer3Timer(TObject*)
{
    ScoutDX = Bounce(ShpBoll3->Left(), ShpBoll3->Width(), ScoutDX, SB->Width());
    ScoutDY = Bounce(ShpBoll3->Top(), ShpBoll3->Height(), ScoutDY, SB->Height());
    ShpBoll3->SetBounds(ShpBoll3->Left() + ScoutDX, ShpBoll3->Top() + ScoutDY, ShpBoll3->Width(), ShpBoll3->Height());

    if (TouchesScout(ShpBoll1, ShpBoll3))
        AddPoint(lblPlayer1pts);
    if (TouchesScout(ShpBoll2, ShpBoll3))
        AddPoint(lblPlayer2pts);

    // Player 1 is tested first; a win resets both scores, so one tick has one winner.
    struct Contender {
        const char* name;
        TLabel* own;
        TLabel* other;
    };
    for (const Contender& c :
        {Contender{"Player 1", lblPlayer1pts, lblPlayer2pts}, Contender{"Player 2", lblPlayer2pts, lblPlayer1pts}}) {
        if (!ReachedLimit(c.own->Caption()))
            continue;
        SwitchPlay(*this, false);
        const QString message = QString::fromLatin1(c.name) + QStringLiteral(" WINS! With ") + c.own->Caption()
            + QStringLiteral(" - ") + c.other->Caption() + QStringLiteral(" Do you want to play again? ");
        if (MessageDlgYesNo(message) == mrNo)
            Halt();
        ResetBoard();
    }
}

void TfrmMain::Timer2Timer(TObject*)
{
    ScoutDX = Random.Draw(20) + 3;
    ScoutDY = Random.Draw(20) + 3;
}

void TfrmMain::ResetBoard()
{
    P1Dir = 0;
    P2Dir = 0;
    lblPlayer1pts->SetCaption(QStringLiteral("0"));
    lblPlayer2pts->SetCaption(QStringLiteral("0"));
    const int row = SB->Height() - 69;
    ShpBoll1->SetBounds(16, row, ShpBoll1->Width(), ShpBoll1->Height());
    ShpBoll2->SetBounds(64, row, ShpBoll2->Width(), ShpBoll2->Height());
    ShpBoll3->SetBounds(64, 16, ShpBoll3->Width(), ShpBoll3->Height());
}

void TfrmMain::mnuGameClick(TObject*) { SwitchPlay(*this, false); }

namespace {

void StartNewGame(TfrmMain& form, TMenuItem* chosen, const QString& limitText)
{
    for (TMenuItem* item : {form.mnuGameLevel1, form.mnuGameLevel2, form.mnuGameLevel3})
        item->SetChecked(item == chosen);
    Limit100 = chosen == form.mnuGameLevel1;
    Limit500 = chosen == form.mnuGameLevel2;
    Limit1000 = chosen == form.mnuGameLevel3;
    form.lblGameEnds2->SetCaption(limitText);
    SwitchPlay(form, false);
    form.ResetBoard();
}

} // namespace

void TfrmMain::mnuGameLevel1Click(TObject*) { StartNewGame(*this, mnuGameLevel1, QStringLiteral("100 points")); }

void TfrmMain::mnuGameLevel2Click(TObject*) { StartNewGame(*this, mnuGameLevel2, QStringLiteral("500 points")); }

void TfrmMain::mnuGameLevel3Click(TObject*) { StartNewGame(*this, mnuGameLevel3, QStringLiteral("1000 points")); }

void TfrmMain::mnuGameExitClick(TObject*) { Halt(); }
