// SPDX-License-Identifier: MIT
// What must hold after every event of the robustness run, and the keyboard tried at rest.
#include "program/random/Robustness.h"

namespace robustness {

// Counts one event and checks every invariant after it; the first breach is kept.
void Robustness::Done(std::string what)
{
    ++events_;
    if (recent_.size() == kRecentKept)
        recent_.pop_front();
    recent_.push_back(std::move(what));
    playAtDone_ = Play::Now();
    marksAtDone_ = MarksNow();
    if (events_ % kRepaintEvery == 0)
        QCoreApplication::sendPostedEvents();
    if (!failure_.empty() || ended_)
        return;
    std::string broken = Broken();
    if (!broken.empty())
        Fail(broken);
}

std::string Robustness::Broken() const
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

bool Robustness::ScoutInside()
{
    const TImage* scout = frmMain->ShpBoll3;
    return scout->Left() + scout->Width() < frmMain->SB->Width()
        && scout->Top() + scout->Height() < frmMain->SB->Height();
}

void Robustness::Checkpoint()
{
    lastCheckpoint_ = events_;
    checkpointDue_ = false;
    if (away_)
        ComeBack();
    ++checkpoints_;
    static const struct {
        int key;
        const char* text;
        std::int32_t dir;
    } letters[] = {{Qt::Key_G, "g", 3}, {Qt::Key_R, "r", 0}, {Qt::Key_F, "f", 1}, {Qt::Key_D, "d", 2}},
      arrows[]
        = {{Qt::Key_Right, "Right", 3}, {Qt::Key_Up, "Up", 0}, {Qt::Key_Down, "Down", 1}, {Qt::Key_Left, "Left", 2}};
    // g and Right first, unless the ball already heads that way.
    const auto& letter = letters[P2Dir == 3 ? 1 + Below(3) : 0];
    const auto& arrow = arrows[P1Dir == 3 ? 1 + Below(3) : 0];
    const bool running = frmMain->Timer1->Enabled();
    struct Probe {
        Keystroke key;
        const char* name;
        std::int32_t& dir;
        std::int32_t wanted;
    } probes[] = {{Plain(letter.key, letter.text), letter.text, P2Dir, letter.dir},
        {Plain(arrow.key), arrow.text, P1Dir, arrow.dir}};
    for (Probe& p : probes) {
        if (!Going())
            return;
        Press(p.key, "key at a checkpoint", 0);
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* modal = QApplication::activeModalWidget();
        if (p.dir != p.wanted || popup || modal || frmMain->Timer1->Enabled() != running) {
            std::ostringstream why;
            why << "a plain " << p.name << " from the keyboard did not reach the game: direction " << p.dir << " where "
                << p.wanted << " was due";
            if (popup)
                why << ", and it opened " << Describe(popup);
            if (modal)
                why << ", and it opened the " << Describe(modal);
            if (frmMain->Timer1->Enabled() != running)
                why << ", and the game " << (running ? "paused" : "started");
            why << "; the keyboard focus is on " << Describe(QApplication::focusWidget()) << ", the active window is "
                << Describe(QApplication::activeWindow());
            Fail(why.str());
            return;
        }
    }
}

} // namespace robustness
