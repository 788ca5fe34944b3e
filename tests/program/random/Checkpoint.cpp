// SPDX-License-Identifier: MIT
// The keyboard tried on the main window at rest: a letter and an arrow must each steer their ball.
#include "program/random/Checkpoint.h"

namespace robustness {

namespace {

// How often, at the least, the keyboard is tried on the main window at rest.
constexpr long kCheckpointEvery = 200;

} // namespace

bool Checkpoint::Due() const { return due_ || record_.Events() - last_ >= kCheckpointEvery; }

void Checkpoint::Try()
{
    last_ = record_.Events();
    due_ = false;
    if (desktop_.Away())
        desktop_.ComeBack();
    ++tally_.checkpoints;
    static const struct {
        int key;
        const char* text;
        std::int32_t dir;
    } letters[] = {{Qt::Key_G, "g", 3}, {Qt::Key_R, "r", 0}, {Qt::Key_F, "f", 1}, {Qt::Key_D, "d", 2}},
      arrows[]
        = {{Qt::Key_Right, "Right", 3}, {Qt::Key_Up, "Up", 0}, {Qt::Key_Down, "Down", 1}, {Qt::Key_Left, "Left", 2}};
    // g and Right first, unless the ball already heads that way.
    const auto& letter = letters[P2Dir == 3 ? 1 + dice_.Below(3) : 0];
    const auto& arrow = arrows[P1Dir == 3 ? 1 + dice_.Below(3) : 0];
    const bool running = frmMain->Timer1->Enabled();
    struct Probe {
        Keystroke key;
        const char* name;
        std::int32_t& dir;
        std::int32_t wanted;
    } probes[] = {{Plain(letter.key, letter.text), letter.text, P2Dir, letter.dir},
        {Plain(arrow.key), arrow.text, P1Dir, arrow.dir}};
    for (Probe& p : probes) {
        if (!record_.Going())
            return;
        desktop_.Press(p.key, "key at a checkpoint", 0);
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
            record_.Fail(why.str());
            return;
        }
    }
}

} // namespace robustness
