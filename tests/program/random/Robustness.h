// SPDX-License-Identifier: MIT
// The robustness run: a million random events through the real windows, offscreen, as a
// test fixture; the storm in tests/desktops/random/ is its counterpart with real input on a real
// desktop. The input comes as a player's keyboard and mouse deliver it: each key goes to
// the window that has the keyboard focus and Qt hands it on to the focused widget or the
// open menu; clicks land on the window under the pointer; the menus open from the menu bar
// by mouse and by keys (Alt+G, Alt+H, Alt alone, F10); the windows lose and regain the
// focus; timer ticks come in between. Every modal window that opens (splash, About box,
// Options dialog, end-of-match box) is played in from inside its own loop until the player
// closes it. The game's invariants are checked after each event, every key is judged by
// what held the keyboard when it came, and at rest the keyboard must still steer both
// balls. BLOBRUSH_ROBUSTNESS_SEED replays a run; BLOBRUSH_ROBUSTNESS_EVENTS sets its length.
//
// Each part is a class of its own, named for its file: Dice draws every choice, Record
// counts the events and keeps the first breach, Invariants checks the game after each
// event, KeyJudge judges each key by who held the keyboard, Desktop delivers the input as
// the desktop does, Keys chooses the keys, Clock ticks the timers, Player takes each step
// on the main window, Checkpoint tries the keyboard at rest, Sessions plays the modal
// windows through SplashSession, AboutSession, ConfirmSession and OptionsSession (each a
// ModalSession), and Tally counts for the closing lines. This fixture ties them together and runs the
// program's life: its start, its end by Game > Exit or No, a fresh start.
#pragma once

#include "program/random/Player.h"
#include "program/random/Sessions.h"

namespace robustness {

// Watches the whole application: drops the real ticks of the game's timers, which the
// run delivers itself so that a seed replays the same run at any machine speed, and
// reports each modal window as it is shown. It drops the menus' own timers too: they
// time a pause of the player's (a submenu opens once its item has stayed selected for a
// while), and a run's events come microseconds apart, so such a pause came only when the
// machine was slow, and then the run took another path than its seed gives elsewhere.
class Watcher : public QObject {
public:
    explicit Watcher(Sessions& sessions)
        : sessions_(sessions)
    {
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    Sessions& sessions_;
};

class Robustness : public ProgramTest {
protected:
    void SetUp() override;

    void TearDown() override;

    // Game, Exit ends the program at once. The fixture's stand-in for that end is an
    // exception, which must not cross Qt's own event delivery; so here the item notes
    // the end, and the run starts the program afresh once the click or key is through.
    // The Game menu's openings and the New Game items are counted too.
    void HookMenus();

    void StartProgram();

    void Restart();

    const std::uint64_t seed_ = Seed();
    Dice dice_{seed_};
    Tally tally_;
    KeyJudge judge_;
    Invariants invariants_;
    Record record_{seed_, EventCount(), invariants_, judge_};
    Desktop desktop_{dice_, record_, judge_, tally_};
    Keys keys_{dice_};
    Clock clock_{dice_, record_, invariants_, desktop_, tally_};
    Checkpoint checkpoint_{dice_, record_, desktop_, tally_};
    Player player_{dice_, record_, desktop_, keys_, clock_, checkpoint_, tally_};
    SplashSession splash_{dice_, record_, desktop_, keys_, clock_, tally_};
    AboutSession about_{dice_, record_, desktop_, keys_, clock_, tally_};
    ConfirmSession confirm_{dice_, record_, desktop_, keys_, clock_, tally_};
    OptionsSession options_{dice_, record_, desktop_, keys_, clock_, tally_};
    Sessions sessions_{dice_, record_, desktop_, tally_, splash_, about_, confirm_, options_};
    Watcher watcher_{sessions_};
};

} // namespace robustness
