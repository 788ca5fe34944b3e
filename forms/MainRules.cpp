// SPDX-License-Identifier: MIT
// The main window's handlers that run the game: steering, the Scout's bounce, contact
// scoring, the end of a match and a new game. Each reads the controls afresh, asks the
// rules and writes the answer back.
#include "forms/Unit1.h"
#include "game/Random.h"
#include "game/Rules.h"

using namespace vcl;

namespace {

// Runs a match from timer ticks and key strokes. Keys only change a direction or switch play;
// Timer1 moves the two players, and Timer3 moves the Scout, scores contacts and ends the match.
// The state lies in the controls themselves (places, score captions, whether a timer is enabled)
// and in the shared steps, directions and limit flags. Both the end of a match and a new game stop
// play first and then reset the board, so play goes on only when p is pressed.
rules::Place PlaceOf(const TControl* control) { return {control->Left(), control->Top()}; }

rules::Size SizeOf(const TControl* control) { return {control->Width(), control->Height()}; }

void MoveTo(TImage* ball, rules::Place place) { ball->SetBounds(place.left, place.top, ball->Width(), ball->Height()); }

// Moves first and then tests the walls from the new place, so a turn written back to `dir` takes
// effect on the next tick.
void MovePlayer(std::int32_t& dir, std::int32_t step, TImage* ball, const TScrollBox* field)
{
    MoveTo(ball, rules::Step(PlaceOf(ball), dir, step));
    dir = rules::TurnAtWalls(PlaceOf(ball), SizeOf(ball), SizeOf(field), dir);
}

// A score is the decimal text of its label and nothing else. Both are read on every Scout
// tick, so plain digits are read here; any other text goes to Qt's reading of numbers.
std::int32_t Score(const TLabel* label)
{
    // Nine digits are the most that surely fit: 999999999 is below the 32-bit limit of 2147483647,
    // so the sum below cannot overflow. An empty caption gives 0 through toInt.
    const QString text = label->Caption();
    if (text.isEmpty() || text.size() > 9)
        return text.toInt();
    std::int32_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return text.toInt();
        // "470" builds up as 4, 47, 470.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

void AddPoint(TLabel* score) { score->SetCaption(QString::number(rules::WithPoint(Score(score)))); }

// The players' and the Scout's timers must switch together, because p reads only Timer1 to tell
// whether play is on. Timer2 is left as it is.
void SwitchPlay(TfrmMain& form, bool on)
{
    form.Timer1->SetEnabled(on);
    form.Timer3->SetEnabled(on);
}

} // namespace

// The 100-point limit set here has to agree with the menu item checked and the label text written
// in LoadLayout.
void TfrmMain::FormCreate(TObject*)
{
    ScoutDX = rules::kStartScoutStep;
    ScoutDY = rules::kStartScoutStep;
    P1Speed = rules::kStartPlayerStep;
    P2Speed = rules::kStartPlayerStep;
    Limit100 = true;
    Limit500 = false;
    Limit1000 = false;
}

void TfrmMain::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    switch (Key) {
    case VK_LEFT: P1Dir = rules::kLeft; break;
    case VK_UP: P1Dir = rules::kUp; break;
    case VK_RIGHT: P1Dir = rules::kRight; break;
    case VK_DOWN: P1Dir = rules::kDown; break;
    }
}

// Only lower-case letters match, so with Shift or Caps Lock on these keys do nothing.
void TfrmMain::FormKeyPress(TObject*, char& Key)
{
    switch (Key) {
    case 'r': P2Dir = rules::kUp; break;
    case 'f': P2Dir = rules::kDown; break;
    case 'd': P2Dir = rules::kLeft; break;
    case 'g': P2Dir = rules::kRight; break;
    case 'p': SwitchPlay(*this, !Timer1->Enabled()); break;
    }
}

void TfrmMain::Timer1Time(TObject*)
{
    MovePlayer(P1Dir, P1Speed, ShpBoll1, SB);
    MovePlayer(P2Dir, P2Speed, ShpBoll2, SB);
}

// Bounce settles each axis's step from the place before the move, and contact is tested after it,
// at the new place. Points are given only here, so a player who stays in contact scores again on
// every Scout tick.
void TfrmMain::Timer3Timer(TObject*)
{
    ScoutDX = rules::Bounce(ShpBoll3->Left(), ShpBoll3->Width(), ScoutDX, SB->Width());
    ScoutDY = rules::Bounce(ShpBoll3->Top(), ShpBoll3->Height(), ScoutDY, SB->Height());
    MoveTo(ShpBoll3, {ShpBoll3->Left() + ScoutDX, ShpBoll3->Top() + ScoutDY});

    if (rules::Touches(PlaceOf(ShpBoll1), PlaceOf(ShpBoll3)))
        AddPoint(lblPlayer1pts);
    if (rules::Touches(PlaceOf(ShpBoll2), PlaceOf(ShpBoll3)))
        AddPoint(lblPlayer2pts);

    // Player 1 is tested first; a win resets both scores, so one tick has one winner.
    struct Contender {
        const char* name;
        TLabel* own;
        TLabel* other;
    };
    // If both scores reach the limit in one tick, Player 1 is announced, and Player 2's turn in
    // the loop then reads the 0 that ResetBoard wrote.
    for (const Contender& c :
        {Contender{"Player 1", lblPlayer1pts, lblPlayer2pts}, Contender{"Player 2", lblPlayer2pts, lblPlayer1pts}}) {
        if (!rules::ReachedLimit(Score(c.own), Limit100, Limit500, Limit1000))
            continue;
        // Play stops before the box opens, so no tick moves or scores while the question waits for
        // its answer.
        SwitchPlay(*this, false);
        // The text must be built before ResetBoard clears the captions. The winner's score comes
        // first, as in "Player 2 WINS! With 100 - 64".
        const QString message = QString::fromLatin1(c.name) + QStringLiteral(" WINS! With ") + c.own->Caption()
            + QStringLiteral(" - ") + c.other->Caption() + QStringLiteral(" Do you want to play again? ");
        if (MessageDlgYesNo(message) == mrNo)
            Halt();
        ResetBoard();
    }
}

// Each axis takes its own draw, X before Y, so the heading can change as well as the speed. The
// Scout's place is untouched until its next tick.
void TfrmMain::Timer2Timer(TObject*)
{
    ScoutDX = rules::RedrawnStep(Random.Draw(rules::kRedrawRange));
    ScoutDY = rules::RedrawnStep(Random.Draw(rules::kRedrawRange));
}

// Start places follow the field's present height, so this works for either field size. The Scout's
// steps are not reset: it sets off with those it last had. The timers are left alone, so callers
// stop play beforehand.
void TfrmMain::ResetBoard()
{
    P1Dir = rules::kUp;
    P2Dir = rules::kUp;
    lblPlayer1pts->SetCaption(QStringLiteral("0"));
    lblPlayer2pts->SetCaption(QStringLiteral("0"));
    const rules::StartPlaces start = rules::StartPlacesFor(SB->Height());
    MoveTo(ShpBoll1, start.player1);
    MoveTo(ShpBoll2, start.player2);
    MoveTo(ShpBoll3, start.scout);
}

// Opening the Game menu pauses play, and closing it does not resume it.
void TfrmMain::mnuGameClick(TObject*) { SwitchPlay(*this, false); }

namespace {

// Keeps one level checked and just its flag true, by comparing pointers. `limitText` is only for
// show, since the end of a match is judged from the flags, so it must match `chosen`.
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
