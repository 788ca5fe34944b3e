// SPDX-License-Identifier: MIT
// The robustness run's input as the desktop delivers it: the window manager's focus, keys through the
// focus window, clicks under the pointer, closing from the title bar, and another program
// taking the keyboard and giving it back.
#include "program/random/Robustness.h"

namespace robustness {

// What the window manager does between two inputs: when the window that had the
// keyboard focus has gone (a closed box, a closed menu), the focus moves to the
// topmost window left, the open modal window if there is one. While the player is
// in another program, it stays there.
void Robustness::WindowManager()
{
    if (away_)
        return;
    QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible())
        return;
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        top = frmMain->Widget();
    if (top->isVisible()) {
        top->activateWindow();
        QCoreApplication::processEvents();
    }
}

void Robustness::Settle()
{
    QCoreApplication::processEvents();
    WindowManager();
}

// One key event from the keyboard: to the window that has the focus, whichever it
// is (none while another program has it), and from there where Qt sends it.
void Robustness::RawKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text, bool repeat)
{
    const Holder holder = HolderNow();
    const long eventsBefore = events_;
    Play before = Play::Now();
    MenuMarks marks = MarksNow();
    qt_handleKeyEvent(nullptr, type, key, modifiers, text, repeat, 1);
    Settle();
    if (events_ != eventsBefore) {
        before = playAtDone_;
        marks = marksAtDone_;
    }
    JudgeKey(holder, before, marks, type, key, modifiers, text);
}

// A press and its release, with the modifiers pressed before the key and released
// after it, or a key held down: a press, auto-repeats, a release.
void Robustness::Press(const Keystroke& k, const char* what, int repeats)
{
    static const struct {
        Qt::KeyboardModifier modifier;
        int key;
    } modifierKeys[]
        = {{Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    Qt::KeyboardModifiers held;
    for (const auto& m : modifierKeys) {
        if ((k.modifiers & m.modifier) && k.key != m.key) {
            RawKey(QEvent::KeyPress, m.key, held, QString(), false);
            held |= m.modifier;
        }
    }
    RawKey(QEvent::KeyPress, k.key, k.modifiers, k.text, false);
    Done(std::string(what) + ": " + NameOf(k));
    if (repeats < 0)
        repeats = Chance(0.1) ? 1 + Below(6) : 0;
    for (int i = 0; i < repeats && !ended_; ++i) {
        RawKey(QEvent::KeyRelease, k.key, k.modifiers, k.text, true);
        RawKey(QEvent::KeyPress, k.key, k.modifiers, k.text, true);
        Done(std::string(what) + ", repeated");
    }
    // A modifier key released on its own reports itself among the modifiers held.
    Qt::KeyboardModifiers releasing = k.modifiers;
    for (const auto& m : modifierKeys)
        if (k.key == m.key)
            releasing |= m.modifier;
    RawKey(QEvent::KeyRelease, k.key, releasing, k.text, false);
    for (auto m = std::rbegin(modifierKeys); m != std::rend(modifierKeys); ++m) {
        if (held & m->modifier) {
            RawKey(QEvent::KeyRelease, m->key, held, QString(), false);
            held &= ~m->modifier;
        }
    }
    Done(std::string(what) + ", released");
}

// A left click on a point of a widget, delivered to the window under the pointer.
// With a click-to-focus window manager the click first brings the program back, and
// a click on a window that a modal window blocks brings that modal window up.
void Robustness::ClickAt(QWidget* widget, QPoint at, const char* what)
{
    if (away_)
        ComeBack();
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (!window || !top->isVisible()) {
        Done(what);
        return;
    }
    if (at.isNull())
        at = QPoint(1, 1);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
    WindowManager();
    Done(what);
}

void Robustness::ClickOn(QWidget* widget, const char* what)
{
    if (widget)
        ClickAt(widget, widget->rect().center(), what);
    else
        Done(what);
}

// The title-bar close button, or Alt+F4 through the window manager.
void Robustness::CloseFromTitleBar(QWidget* window, const char* what)
{
    if (away_)
        ComeBack();
    if (QWindow* handle = window->windowHandle())
        handle->close();
    Settle();
    Done(what);
}

// The About box and the Options dialog close from the title bar with the result Cancel.
void Robustness::CloseWithCancel(Kind kind, const char* what)
{
    TForm* form = FormOf(kind);
    CloseFromTitleBar(form->Widget(), what);
    if (form->ModalResult() != mrCancel)
        Fail(std::string("the ") + NameOf(kind) + " closed from its title bar gave the result "
            + std::to_string(form->ModalResult()) + ", not Cancel");
}

void Robustness::GoAway()
{
    ++focusChanges_;
    away_ = true;
    elsewhere_->show();
    elsewhere_->activateWindow();
    QCoreApplication::processEvents();
    Done("focus lost to another program");
}

void Robustness::ComeBack()
{
    away_ = false;
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        top = frmMain->Widget();
    top->activateWindow();
    QCoreApplication::processEvents();
    Done("focus regained");
}

void Robustness::FocusChange()
{
    if (QApplication::activePopupWidget())
        return;
    if (away_)
        ComeBack();
    else
        GoAway();
}

} // namespace robustness
