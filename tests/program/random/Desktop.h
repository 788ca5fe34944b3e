// SPDX-License-Identifier: MIT
// The robustness run's input as the desktop delivers it.
#pragma once

#include "program/random/Dice.h"
#include "program/random/KeyJudge.h"
#include "program/random/Record.h"
#include "program/random/Tally.h"

namespace robustness {

// Each key goes to the window that has the keyboard focus and Qt hands it on to the focused
// widget or the open menu, and is judged by what held the keyboard; clicks land on the window
// under the pointer; the window manager moves the focus when its window has gone; another
// program takes the keyboard, and the player comes back. Each input is one event of the run.
class Desktop {
public:
    Desktop(Dice& dice, Record& record, KeyJudge& judge, Tally& tally)
        : dice_(dice)
        , record_(record)
        , judge_(judge)
        , tally_(tally)
    {
    }

    // Another program's window, for the game to lose the focus to, and its end.
    void OpenOtherProgram();
    void CloseOtherProgram() { elsewhere_.reset(); }

    // The player is in another program.
    bool Away() const { return away_; }
    void SetAway(bool away) { away_ = away; }

    // What Qt has waiting delivered, then the window manager's part.
    void Settle();

    // A press and its release, with the modifiers pressed before the key and released
    // after it, or a key held down: a press, auto-repeats, a release.
    void Press(const Keystroke& k, const char* what, int repeats = -1);

    // A left click on a point of a widget, delivered to the window under the pointer.
    // With a click-to-focus window manager the click first brings the program back, and
    // a click on a window that a modal window blocks brings that modal window up.
    void ClickAt(QWidget* widget, QPoint at, const char* what);

    void ClickOn(QWidget* widget, const char* what);

    // A menu's caption on the main window's menu bar.
    void ClickCaption(TMenuItem* top, const char* what);

    // The title-bar close button, or Alt+F4 through the window manager.
    void CloseFromTitleBar(QWidget* window, const char* what);

    void ComeBack();

    // Another program takes the focus, or the player comes back; not while a menu is open.
    void FocusChange();

private:
    // What the window manager does between two inputs: when the window that had the
    // keyboard focus has gone (a closed box, a closed menu), the focus moves to the
    // topmost window left, the open modal window if there is one. While the player is
    // in another program, it stays there.
    void WindowManager();

    // One key event from the keyboard: to the window that has the focus, whichever it
    // is (none while another program has it), and from there where Qt sends it.
    void RawKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text, bool repeat);

    void GoAway();

    Dice& dice_;
    Record& record_;
    KeyJudge& judge_;
    Tally& tally_;
    bool away_ = false;
    std::unique_ptr<QWidget> elsewhere_;
};

} // namespace robustness
