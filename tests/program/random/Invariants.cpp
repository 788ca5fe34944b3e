// SPDX-License-Identifier: MIT
// What must hold of the game after every event of the robustness run.
#include "program/random/Invariants.h"

#include "program/random/ModalWindows.h"

namespace robustness {

namespace {

// A Scout left beyond the walls by a smaller field heads back in by at least 2 pixels
// per Scout tick, and the field shrinks by at most Large less Small.
constexpr int kMaxScoutTicksOutside = (569 - 193) / 2 + 1;

bool IsDecimal(const QString& text)
{
    if (text.isEmpty() || text.size() > 9 || (text.size() > 1 && text.at(0) == QLatin1Char('0')))
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool IsOneOf(std::int32_t value, std::initializer_list<std::int32_t> allowed)
{
    for (std::int32_t a : allowed)
        if (value == a)
            return true;
    return false;
}

} // namespace

std::string Invariants::Broken() const
{
    const TfrmMain& m = *frmMain;
    std::ostringstream why;
    if (int(Limit100) + int(Limit500) + int(Limit1000) != 1) {
        why << "limit flags " << Limit100 << Limit500 << Limit1000;
        return why.str();
    }
    const int limit = Limit();
    if (m.lblGameEnds2->Caption() != QString::number(limit) + QStringLiteral(" points"))
        why << "limit label \"" << m.lblGameEnds2->Caption().toStdString() << "\" with limit " << limit << "; ";
    const int flagged = limit == 100 ? 0 : limit == 500 ? 1 : 2;
    TMenuItem* const items[] = {m.mnuGameLevel1, m.mnuGameLevel2, m.mnuGameLevel3};
    for (int i = 0; i < 3; ++i)
        if (items[i]->Checked() != (i == flagged) || items[i]->Action()->isChecked() != (i == flagged))
            why << "check mark of item " << i + 1 << " with limit " << limit << "; ";
    if (m.Timer1->Enabled() != m.Timer3->Enabled())
        why << "Timer1 " << m.Timer1->Enabled() << " but Timer3 " << m.Timer3->Enabled() << "; ";
    for (std::int32_t dir : {P1Dir, P2Dir})
        if (dir < 0 || dir > 3)
            why << "direction " << dir << "; ";
    for (std::int32_t step : {P1Speed, P2Speed})
        if (!IsOneOf(step, {2, 4, 8, 16}))
            why << "player step " << step << "; ";
    for (std::int32_t step : {ScoutDX, ScoutDY})
        if (step == 0 || std::abs(step) < 2 || std::abs(step) > 22)
            why << "Scout step " << step << "; ";
    for (const TLabel* score : {m.lblPlayer1pts, m.lblPlayer2pts}) {
        const QString text = score->Caption();
        if (!IsDecimal(text) || text.toInt() > limit)
            why << "score \"" << text.toStdString() << "\" with limit " << limit << "; ";
    }
    if (m.ShpBoll3->Left() <= 0 || m.ShpBoll3->Top() <= 0)
        why << "Scout at " << m.ShpBoll3->Left() << "," << m.ShpBoll3->Top() << " past the left or top wall; ";
    if (scoutTicksOutside_ > kMaxScoutTicksOutside)
        why << "Scout outside the " << m.SB->Width() << " x " << m.SB->Height() << " field for " << scoutTicksOutside_
            << " Scout ticks, at " << m.ShpBoll3->Left() << "," << m.ShpBoll3->Top() << "; ";
    if (!m.Widget()->isVisible() && !AboutBox2->Widget()->isVisible())
        why << "the main window is hidden; ";
    // The game is paused while the Options dialog or the Game menu is open: opening it paused the game, and only p
    // on the main window resumes it.
    if (m.Timer1->Enabled()) {
        if (IsOpen(AboutBox1->Widget()))
            why << "the game runs with the Options dialog open; ";
        if (m.mnuGame->Menu()->isVisible())
            why << "the game runs with the Game menu open; ";
    }
    // A menu of the main window is never open above a modal window.
    if (QWidget* modal = QApplication::activeModalWidget())
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            if (menu->window() != modal && !modal->isAncestorOf(menu))
                why << "the menu \"" << menu->title().toStdString() << "\" is open above the " << Describe(modal)
                    << "; ";
    return why.str();
}

bool Invariants::ScoutInside()
{
    const TImage* scout = frmMain->ShpBoll3;
    return scout->Left() + scout->Width() < frmMain->SB->Width()
        && scout->Top() + scout->Height() < frmMain->SB->Height();
}

} // namespace robustness
