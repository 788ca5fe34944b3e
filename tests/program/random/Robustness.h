// SPDX-License-Identifier: MIT
// The robustness run: a million random events through the real windows, offscreen, as a
// test fixture; the storm in tests/storm/ is its counterpart with real input on a real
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
// Desktop.cpp delivers the input as the desktop does, Driver.cpp runs the program's life,
// the ticks and the test, Input.cpp chooses the keys, menus and steps, Invariants.cpp checks
// the game after each event, Keyboard.cpp judges each key by who held the keyboard,
// Sessions.cpp plays the modal windows, OptionsSession.cpp the Options dialog.
#pragma once

#include "program/random/Kit.h"

namespace robustness {

class Robustness : public ProgramTest {
public:
    void ModalShown(QWidget* window);

protected:
    void SetUp() override;

    void TearDown() override;

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    bool Going() const { return events_ < limit_ && failure_.empty() && !ended_; }

    void Fail(const std::string& why);

    // Counts one event and checks every invariant after it; the first breach is kept.
    void Done(std::string what);

    int Limit() const { return Limit100 ? 100 : Limit500 ? 500 : 1000; }

    std::string Broken() const;

    static bool ScoutInside();

    // ---- The program's life: started as it starts, ended by Exit or by No after a match.

    // Game, Exit ends the program at once. The fixture's stand-in for that end is an
    // exception, which must not cross Qt's own event delivery; so here the item notes
    // the end, and the run starts the program afresh once the click or key is through.
    // The Game menu's openings and the New Game items are counted too.
    void HookMenus();

    void StartProgram();

    void Restart();

    // ---- Delivery, as the desktop does it.

    // What the window manager does between two inputs: when the window that had the
    // keyboard focus has gone (a closed box, a closed menu), the focus moves to the
    // topmost window left, the open modal window if there is one. While the player is
    // in another program, it stays there.
    void WindowManager();

    void Settle();

    // One key event from the keyboard: to the window that has the focus, whichever it
    // is (none while another program has it), and from there where Qt sends it.
    void RawKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text, bool repeat);

    // A press and its release, with the modifiers pressed before the key and released
    // after it, or a key held down: a press, auto-repeats, a release.
    void Press(const Keystroke& k, const char* what, int repeats = -1);

    // A left click on a point of a widget, delivered to the window under the pointer.
    // With a click-to-focus window manager the click first brings the program back, and
    // a click on a window that a modal window blocks brings that modal window up.
    void ClickAt(QWidget* widget, QPoint at, const char* what);

    void ClickOn(QWidget* widget, const char* what);

    // The title-bar close button, or Alt+F4 through the window manager.
    void CloseFromTitleBar(QWidget* window, const char* what);

    // The About box and the Options dialog close from the title bar with the result Cancel.
    void CloseWithCancel(Kind kind, const char* what);

    // ---- The focus: another program takes it, and the player comes back.

    void GoAway();

    void ComeBack();

    void FocusChange();

    // ---- Who holds the keyboard, and what a key may change there.

    Holder HolderNow() const;

    MenuMarks MarksNow() const { return {gameMenuOpenings_, newGames_}; }

    // What a key does where the main window holds the keyboard: an arrow steers Player 1
    // whatever the modifiers, a typed r, f, d or g steers Player 2 and p pauses or resumes;
    // Alt with a letter types nothing.
    static Play ByTheGameRules(
        Play play, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text);

    // Only the main window's own keys reach the game: a key given to an open menu, a list, a
    // modal window or another program changes nothing of it, but for what the menus do
    // (the Game menu opening pauses, a New Game item starts a fresh board).
    void JudgeKey(Holder holder, const Play& before, const MenuMarks& marks, QEvent::Type type, int key,
        Qt::KeyboardModifiers modifiers, const QString& text);

    // ---- Ticks, as each timer delivers them: only while it is on.

    void Tick(TTimer* timer, const char* what);

    // Yes, or the box closed from its title bar: a fresh board, paused, and an About box
    // that was open stays open and modal for the players to close.
    void AfterMatchEnd(bool aboutOpen);

    void AnyTick();

    // ---- Keys.

    // A letter as the keyboard types it with Shift, Caps Lock, Ctrl or Alt in play.
    Keystroke Letter(char lower);

    Keystroke AnyKey();

    // Players who chase the Scout, so that matches end and the end-of-match box opens.
    Keystroke ChaseKey();

    // A ball one point short of the limit close to the Scout: the moment to open the
    // About box if the match is to end behind it.
    bool AboutToWin() const;

    // ---- The keyboard at rest.

    // With no menu and no modal window open, the keyboard reaches the main window's key
    // handlers: a letter steers Player 2 and an arrow Player 1, and neither opens a menu.
    static bool AtRest() { return !QApplication::activePopupWidget() && !QApplication::activeModalWidget(); }

    void Checkpoint();

    // ---- The menus, by keys and by mouse.

    Keystroke MenuKey();

    void KeyboardMenu();

    // A visible item of an open menu, Exit seldom.
    QAction* AnyItem(QMenu* menu);

    void ClickCaption(TMenuItem* top, const char* what);

    void MouseMenu();

    // Help, About, by keys or by mouse.
    void OpenAbout();

    // ---- Modal windows: each is played in from inside its own loop.

    static Kind KindOf(const QWidget* window);

    static TForm* FormOf(Kind kind);

    static QPushButton* OkOf(Kind kind);

    // Open, and not yet answered: a form whose modal result is set is closing, and its
    // loop hides it as soon as the run returns to that loop.
    static bool IsOpen(const QWidget* window);

    void Session(QPointer<QWidget> window);

    // Ends a session that is still open by the window's own way out, as a player would.
    void Dismiss(QWidget* window, Kind kind);

    // Keys in a modal window stay there: the game neither steers nor starts nor stops.
    void KeyInModal(QWidget* window, const Keystroke& k, const char* what);

    void SplashEvent();

    // Help, About: the game goes on behind the box, and keys go to the box, not the game.
    void AboutEvent();

    // ---- The Options dialog, through its real controls.

    QComboBox* AnyCombo();

    static QComboBox* OpenList();

    // An event that picks nothing and edits nothing leaves the game as it was: moving the
    // focus, Enter, Escape, clicks beside the lists, the dialog losing the focus.
    void Neutral(const std::function<void()>& event, const char* what);

    void OptionsEvent();

    // Typed over by keys: an item's exact text, or text that selects nothing.
    void TypeOver(QComboBox* box);

    // ---- The end-of-match box: the players answer with the mouse or the keys.

    void MatchEnded(QMessageBox* box);

    void ConfirmEvent(QMessageBox* box);

    // ---- One step of play on the main window.

    void Step();

    std::uint64_t seed_ = 0;
    long limit_ = kDefaultEvents;
    std::mt19937_64 rng_;
    std::string failure_;
    // The latest events, for the report of a breach.
    static constexpr std::size_t kRecentKept = 12;
    std::deque<std::string> recent_{"start"};
    long events_ = 0;
    long lastCheckpoint_ = 0;
    // Set by every use of the menus: the keyboard is tried as soon as they are closed.
    bool checkpointDue_ = false;
    bool ended_ = false;
    bool away_ = false;
    std::unique_ptr<Watcher> watcher_;
    std::unique_ptr<QWidget> elsewhere_;
    std::vector<QPointer<QWidget>> sessions_;
    int scoutTicksOutside_ = 0;
    long scoutTicks_ = 0;
    int runs_ = 0;
    int exits_ = 0;
    int newGames_ = 0;
    int endsByNo_ = 0;
    int matchEnds_ = 0;
    int endsInAbout_ = 0;
    int endsWithMenuOpen_ = 0;
    int playedOn_ = 0;
    int closedBox_ = 0;
    int splashSessions_ = 0;
    int optionsSessions_ = 0;
    int aboutSessions_ = 0;
    int gameMenuOpenings_ = 0;
    // The play and the menus as the last event left them: where a key opened a modal
    // window, what its own events did was judged one by one, and the key is judged from
    // the last of them.
    Play playAtDone_{};
    MenuMarks marksAtDone_;
    // Keys judged by who held the keyboard, by holder.
    long keysJudged_[5] = {};
    int menusByKeys_ = 0;
    int menusByMouse_ = 0;
    int focusChanges_ = 0;
    int checkpoints_ = 0;

    friend class Watcher;
};

} // namespace robustness
