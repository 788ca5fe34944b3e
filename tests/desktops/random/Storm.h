// SPDX-License-Identifier: MIT
// End to end: two minutes of random real input (keys, held keys, bursts, clicks, the wheel,
// minimising, restoring and closing windows) on the real program under a real window
// manager. A legitimate end (exit code 0, no sanitizer report) starts the program again; a
// crash, a hang or a state that Escape, Return and p cannot bring back to play fails.
//
// Each run draws a fresh seed and prints it: the timing of a real desktop varies, so a fixed
// seed would not replay a run anyway, and fresh ones explore further. BLOBRUSH_STORM_SEED
// replays a run's inputs (which may meet the program in other states);
// BLOBRUSH_STORM_SECONDS shortens or lengthens the storm; BLOBRUSH_STORM_WM=kwin, xfwm or
// openbox runs it under another window manager than Mutter; BLOBRUSH_STORM_VERBOSE=1 prints every
// input as it goes.
//
// The storm is one class: its start and its ends (Run.cpp), the program's windows as it sees
// them (Windows.cpp), the inputs it sends (Inputs.cpp, Closing.cpp), the checks that a player
// can still play (Checks.cpp) and that an open menu or dialog keeps the keys from the game
// (Holder.cpp), and its report (Report.cpp); Ping.h asks a window whether it answers.
#pragma once

#include "desktops/random/Ping.h"
#include "support/Game.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace storm {

using namespace std::chrono_literals;
using e2e::Desktop;
using Clock = std::chrono::steady_clock;

inline int numberFromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    return std::atoi(value);
}

class Storm {
public:
    Storm(Desktop& desktop, quint64 seed)
        : desktop_(desktop)
        , seed_(seed)
        , random_(seed)
        , ping_(desktop.display())
    {
    }
    // Random input until `length` has passed; failures are recorded as they come, the storm goes on.
    void run(std::chrono::seconds length);
    // After the storm a player must get back to the game: Escape and Return close whatever is open, then p starts
    // and stops it on the main window.
    void leaveEverything();
    // Whether the inputs reached the program: a storm whose inputs mostly failed tested nothing.
    void judgeInputs() const;
    // The storm's figures, in one line that the test command's summary shows.
    void report() const;

private:
    long inputs() const { return keys_ + clicks_ + wheel_ + windowCommands_; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <class T>
    const T& pick(const std::vector<T>& from)
    {
        return from[static_cast<size_t>(pick(static_cast<int>(from.size())))];
    }

    // The program under the storm (Run.cpp).
    QString keepScreenshot();
    void restart();
    // The program has ended: a legitimate end or a crash, told apart, and it starts again.
    void ended();
    // After each action: has the program ended, does it answer?
    void check();
    void act();

    // The program's windows (Windows.cpp).
    // Menus and the error box are captioned "Blobrush" like the main window; their window types tell them apart.
    enum class Kind { Main, ErrorBox, Menu, Other };
    static std::set<unsigned long> ids(const std::vector<e2e::Window>& all);
    static QString names(const std::vector<e2e::Window>& all);
    Kind kindOf(const e2e::Window& w);
    std::optional<e2e::Window> mainWindow(const std::vector<e2e::Window>& all);
    // Which windows are open now; notes a menu or box that may take the next keys, and fails on the error box.
    void refreshWindows();
    // The windows that the window manager manages, bottom first where it says which is on top. Xfwm says nothing
    // of the stacking while it manages a single window; its client list stands in, in the order they were mapped.
    std::vector<unsigned long> managedWindows();
    // The program's windows that the window manager manages but does not show: minimised by the storm, by a
    // frame's button, or along with another window, or rolled up into the title bar (Xfwm's title bar has a
    // button for that). A task bar lists them.
    std::vector<unsigned long> hiddenWindows();
    // A hidden window back on the screen, as a player clicks its task-bar entry; a rolled-up one also rolled down,
    // as its title bar's button does.
    void bringBack(unsigned long id);
    // Every hidden window back, once the window manager shows them again (for at most 5 s).
    void restoreMinimised();

    // The inputs (Inputs.cpp).
    // Runs xdotool or wmctrl on the desktop's display. Failures are normal in a storm (a window closes between
    // being found and being clicked); only the exit code is kept.
    int xdo(const QStringList& arguments, const QString& program = QStringLiteral("xdotool"));
    // A window of the program at random, whole frame, title bar included.
    std::optional<QRect> someWindow(std::optional<e2e::Window>* which = nullptr);
    QPoint somewhereIn(QRect r);
    // Notes what the keys may do beyond the game: open a menu, from which the Game menu is a Left or Right away, or
    // answer No in the end-of-match box (which may open and be answered within one action).
    void mayEnd(const QStringList& keys);
    void sendKeys(const QStringList& keys, int delay, const QString& what);
    void singleKey();
    void altChord();
    void menuWalk();
    // Straight to a dialog or a new match, as a player who knows the menus goes.
    void openDialog();
    void heldKey();
    void burst();
    void click();
    // A click may choose in a menu or answer a box; on the main window's title bar it may close it (its close
    // button, a double click on its menu button, or the window menu it opens).
    void clickedMayEnd(const std::optional<e2e::Window>& which, bool onDesktop, QPoint at);
    void wheel();
    void minimise();
    void restore();
    // Another window gets the keyboard, or none does (a click on the bare desktop).
    void activateOrLeave();
    // Hands off for a moment: the game runs, a match may end.
    void pause();

    // Closing windows (Closing.cpp).
    // The close of the title bar, through the window manager: it sends the window WM_DELETE_WINDOW.
    // A window to close: the main window only one time in three that it is chosen, since closing it ends the
    // program and the storm would spend its time starting it again. Nothing when the main window escapes.
    std::optional<e2e::Window> toClose(const std::vector<e2e::Window>& candidates);
    void closeByManager();
    // A click on the frame's close button, at the right end of the title bar.
    void closeButton();
    void clickCloseButton(const e2e::Window& which);
    // While a dialog is open: clicks or wheel steps on the main window it blocks (under KWin a click there takes
    // the focus from the dialog), and now and then the dialog closed from its title bar afterwards.
    void onBlockedMain();
    void altF4();

    // Whether a player can still play (Checks.cpp).
    // Whether what `window` holds inside `area` (in its own pixels) changes between screenshots within `deadline`:
    // what the program drew, read from the window itself, so that a compositing window manager slow to put it on
    // the screen is not taken for a program that does not move. Window 0 is the whole screen.
    bool changes(unsigned long window, QRect area, std::chrono::milliseconds deadline);
    // Whether nothing inside `area` of `window` changes over `span`, across at least three screenshots.
    bool still(unsigned long window, QRect area, std::chrono::milliseconds span);
    // The window once it stands wholly on the screen, where its pixels can be read: the window manager may still
    // be sliding it back from the task bar (Openbox does), or a player may have moved it off the screen, and then
    // moves it back. Nothing if it is gone; a window that stays off the screen fails the run.
    std::optional<e2e::Window> onScreen(unsigned long id);
    // A menu that holds the keyboard while only the program's main window is open is the window manager's
    // (Openbox opens one on a click on the desktop): no key reaches the program until it closes. A player closes it
    // first, with Escape, which goes to the menu.
    void closeManagersMenu();
    // Now and then in the storm, with the main window alone on the screen: p starts the game or stops it,
    // whichever it was doing. Keys that reach nothing fail the run, saying where X and the window manager see the
    // focus and which windows the program has; the program starts again.
    void checkKeys();
    // p on the main window starts the game and p stops it again, whichever it was doing, once X gives the window
    // the keyboard; keys that reach nothing fail the run, saying where the focus is, as in checkKeys.
    void checkPlayable(const e2e::Window& main);
    // Now and then, while a menu of the program or the Options dialog is open, or with the Game menu opened for it:
    // a paused game stays paused through a p typed into the menu, and the game never runs with Options or the Game
    // menu open (Holder.cpp).
    void checkHolder();
    // What a failure says when p does not `verb` ("start" or "stop") the game on the main window: where X and the
    // window manager see the focus, and which windows the program has.
    std::string keysLost(const char* verb, unsigned long main);

    // The log (Report.cpp).
    void note(const QString& what);
    std::string recent() const;

    Desktop& desktop_;
    quint64 seed_;
    std::mt19937_64 random_;
    Ping ping_;
    Clock::time_point start_;
    Clock::duration stormTime_{};
    std::deque<QString> recent_;
    const bool verbose_ = numberFromEnvironment("BLOBRUSH_STORM_VERBOSE", 0) != 0;
    std::vector<e2e::Window> windows_;
    unsigned long mainId_ = 0;
    // When the inputs that could end the program were last given: closing the main window (its title bar, Alt+F4,
    // the window manager), answering No in the end-of-match box, or using the Game menu.
    Clock::time_point closedMainAt_ = Clock::time_point::min(), answerNoAt_ = Clock::time_point::min(),
                      gameMenuAt_ = Clock::time_point::min();
    // An end shows a while after its input: the window manager passes the close on, the program closes its windows
    // and, under the sanitizers, looks for leaks as it exits. An input explains an end if the program was last seen
    // running at most this long after it; quick actions in between, such as a few keys, do not count.
    static constexpr std::chrono::seconds kEndDelay{5};
    Clock::time_point lastSeenRunning_ = Clock::time_point::min();
    long lastHealth_ = 0;
    int healthChecks_ = 0, deafChecks_ = 0, holderChecks_ = 0;
    long lastHolderCheck_ = 0, lastMenuOpened_ = 0;
    // Actions between two Game menus that the storm opens itself to judge, when it finds none open.
    static constexpr long kMenuOpenedEvery = 15;
    long toolRuns_ = 0, failedTools_ = 0;
    bool errorBoxSeen_ = false;
    int shots_ = 0;
    long actions_ = 0, keys_ = 0, clicks_ = 0, wheel_ = 0, windowCommands_ = 0;
    int starts_ = 0, hangs_ = 0, errorBoxes_ = 0;
    std::map<std::string, int> ends_;
    std::set<QString> wasOpen_;
    QString leftOpen_;
    int leavingKeys_ = 0;
    std::map<QString, int> opened_;
    std::chrono::milliseconds slowest_{0};
};

} // namespace storm
