// SPDX-License-Identifier: MIT
// Who holds the keyboard when a key comes, and the judge of what the key may change of the game there.
#pragma once

#include "program/random/Kit.h"

namespace robustness {

// What holds the keyboard when a key comes: another program, a modal window, an open
// drop-down menu or list, or the main window. The menu bar never takes the keyboard from
// the main window: Alt tapped alone does not walk it, and a menu closed by Escape leaves it.
enum class Holder { Elsewhere, Modal, Menu, List, MainWindow };

inline const char* NameOf(Holder holder)
{
    switch (holder) {
    case Holder::Elsewhere: return "another program";
    case Holder::Modal: return "a modal window";
    case Holder::Menu: return "an open menu";
    case Holder::List: return "an open list";
    default: return "the main window";
    }
}

// The part of the game that keys steer: the directions, the two timers and the scores.
struct Play {
    std::int32_t p1Dir, p2Dir;
    bool timer1, timer3;
    QString score1, score2;

    static Play Now()
    {
        const TfrmMain& m = *frmMain;
        return {P1Dir, P2Dir, m.Timer1->Enabled(), m.Timer3->Enabled(), m.lblPlayer1pts->Caption(),
            m.lblPlayer2pts->Caption()};
    }

    bool operator==(const Play&) const = default;

    std::string Text() const
    {
        std::ostringstream t;
        t << "directions " << p1Dir << "/" << p2Dir << ", Timer1 " << (timer1 ? "on" : "off") << ", Timer3 "
          << (timer3 ? "on" : "off") << ", scores " << score1.toStdString() << "/" << score2.toStdString();
        return t.str();
    }
};

// What the menus did, counted: a key may pause the game by opening the Game menu, and
// start a fresh board by choosing a New Game item.
struct MenuMarks {
    int gameMenuOpenings = 0;
    int newGames = 0;
    bool operator==(const MenuMarks&) const = default;
};

// Only the main window's own keys reach the game: a key given to an open menu, a list, a
// modal window or another program changes nothing of it, but for what the menus do
// (the Game menu opening pauses, a New Game item starts a fresh board). Each key is judged
// against the game as it came, and counted by who held the keyboard then.
class KeyJudge {
public:
    // The moment a key comes: who holds the keyboard, the play and the menus' marks.
    struct Moment {
        Holder holder;
        Play play;
        MenuMarks marks;
        long events;
    };

    // Counts the Game menu's openings and the New Game items chosen, on each fresh main window.
    void Watch();

    MenuMarks Marks() const { return marks_; }

    // The play and the menus as an event of the run left them: where a key opened a modal
    // window, what its own events did was judged one by one, and the key is judged from
    // the last of them.
    void EventDone()
    {
        playAtDone_ = Play::Now();
        marksAtDone_ = marks_;
    }

    // `away`: the player is in another program; `events`: the run's events so far.
    Moment Take(bool away, long events) const;

    // Counts the key to its holder, and says what it changed that it may not, or nothing.
    std::string Judge(const Moment& before, long events, QEvent::Type type, const Keystroke& k);

    long Judged(Holder holder) const { return judged_[int(holder)]; }

private:
    static Holder HolderNow(bool away);

    // What a key does where the main window holds the keyboard: an arrow steers Player 1
    // whatever the modifiers, a typed r, f, d or g steers Player 2 and p pauses or resumes;
    // Alt with a letter types nothing.
    static Play ByTheGameRules(Play play, QEvent::Type type, const Keystroke& k);

    MenuMarks marks_;
    Play playAtDone_{};
    MenuMarks marksAtDone_;
    long judged_[5] = {};
};

} // namespace robustness
