// SPDX-License-Identifier: MIT
// The robustness run's input as the desktop delivers it: the window manager's focus, keys through the
// focus window, clicks under the pointer, closing from the title bar, and another program
// taking the keyboard and giving it back.
#include "program/random/Desktop.h"

namespace robustness {

void Desktop::OpenOtherProgram()
{
    elsewhere_ = std::make_unique<QWidget>();
    elsewhere_->setWindowTitle(QStringLiteral("another program"));
    elsewhere_->setGeometry(0, 0, 120, 80);
}

void Desktop::WindowManager()
{
    if (away_)
        return;
    QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible())
        return;
    // An open modal window blocks input to the main window, so it is tried first; the main window
    // gets the focus only when there is none.
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        top = frmMain->Widget();
    if (top->isVisible()) {
        top->activateWindow();
        // The activation has to be processed here, so that the next key already finds the new
        // focus window.
        QCoreApplication::processEvents();
    }
}

void Desktop::Settle()
{
    QCoreApplication::processEvents();
    WindowManager();
}

// The judge's snapshot is taken before the key is delivered, since delivery may open a menu or a
// box, move the focus or change the play; the judgement waits until Settle has let the
// consequences through.
void Desktop::RawKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text, bool repeat)
{
    const KeyJudge::Moment before = judge_.Take(away_, record_.Events());
    qt_handleKeyEvent(nullptr, type, key, modifiers, text, repeat, 1);
    Settle();
    if (record_.Halted())
        return;
    const std::string why = judge_.Judge(before, record_.Events(), type, {key, modifiers, text});
    if (!why.empty())
        record_.Fail(why);
}

// Alt+G goes out as Alt down with nothing held, G down and G up with Alt held, then Alt up. A
// negative repeats draws the count from the dice: one press in ten gets 1 to 6 auto-repeats, the
// others none. With 0 or more the dice are left alone.
void Desktop::Press(const Keystroke& k, const char* what, int repeats)
{
    static const struct {
        Qt::KeyboardModifier modifier;
        int key;
    } modifierKeys[]
        = {{Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    Qt::KeyboardModifiers held;
    for (const auto& m : modifierKeys) {
        // A key that is itself a modifier, such as Shift with Shift held, is not pressed a second
        // time ahead of itself.
        if ((k.modifiers & m.modifier) && k.key != m.key) {
            RawKey(QEvent::KeyPress, m.key, held, QString(), false);
            held |= m.modifier;
        }
    }
    RawKey(QEvent::KeyPress, k.key, k.modifiers, k.text, false);
    record_.Done(std::string(what) + ": " + NameOf(k));
    if (repeats < 0)
        repeats = dice_.Chance(0.1) ? 1 + dice_.Below(6) : 0;
    // Auto-repeat comes as pairs of release and press flagged as repeats; an ended program stops
    // them, but the final releases below still go out.
    for (int i = 0; i < repeats && !record_.Ended(); ++i) {
        RawKey(QEvent::KeyRelease, k.key, k.modifiers, k.text, true);
        RawKey(QEvent::KeyPress, k.key, k.modifiers, k.text, true);
        record_.Done(std::string(what) + ", repeated");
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
    record_.Done(std::string(what) + ", released");
}

void Desktop::ClickAt(QWidget* widget, QPoint at, const char* what)
{
    if (away_)
        ComeBack();
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (!window || !top->isVisible()) {
        record_.Done(what);
        return;
    }
    // QTest takes a null point as the middle of the window, so a click on the top-left corner is
    // moved one pixel in.
    if (at.isNull())
        at = QPoint(1, 1);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
    WindowManager();
    record_.Done(what);
}

void Desktop::ClickOn(QWidget* widget, const char* what)
{
    if (widget)
        ClickAt(widget, widget->rect().center(), what);
    else
        record_.Done(what);
}

void Desktop::ClickCaption(TMenuItem* top, const char* what)
{
    QMenuBar* bar = frmMain->MainMenu1->Bar();
    ClickAt(bar, bar->actionGeometry(top->Action()).center(), what);
}

void Desktop::CloseFromTitleBar(QWidget* window, const char* what)
{
    if (away_)
        ComeBack();
    // Closing the window handle rather than the widget takes the path of a close request from the
    // window system, so the widget's close event can still refuse it.
    if (QWindow* handle = window->windowHandle())
        handle->close();
    Settle();
    record_.Done(what);
}

void Desktop::GoAway()
{
    ++tally_.focusChanges;
    away_ = true;
    elsewhere_->show();
    elsewhere_->activateWindow();
    QCoreApplication::processEvents();
    record_.Done("focus lost to another program");
}

void Desktop::ComeBack()
{
    away_ = false;
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        top = frmMain->Widget();
    top->activateWindow();
    QCoreApplication::processEvents();
    record_.Done("focus regained");
}

void Desktop::FocusChange()
{
    // With a menu or a list open nothing happens, and no event is recorded for the call.
    if (QApplication::activePopupWidget())
        return;
    if (away_)
        ComeBack();
    else
        GoAway();
}

} // namespace robustness
