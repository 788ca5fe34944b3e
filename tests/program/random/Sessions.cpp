// SPDX-License-Identifier: MIT
// Each modal window played in from inside its own loop, and ended by its own way out when the players have done.
#include "program/random/Sessions.h"

namespace robustness {

// Checks the window while it is being shown, then posts Session, which plays it and hands it to
// Dismiss if it is still open. They share open_, used as a stack: when a match ends behind the
// About box, the end-of-match session runs nested in the About session and pops its entry first.
void Sessions::Shown(QWidget* window)
{
    desktop_.SetAway(false);
    const Kind kind = KindOf(window);
    if (kind == Kind::ErrorBox || kind == Kind::Unknown) {
        std::string text;
        if (auto* box = qobject_cast<QMessageBox*>(window))
            text = ": \"" + box->text().toStdString() + "\"";
        record_.Fail("the " + Describe(window) + " opened" + text);
    }
    if (!open_.empty()) {
        QWidget* below = open_.back();
        if (below && !(kind == Kind::Confirm && KindOf(below) == Kind::About))
            record_.Fail(
                std::string("the ") + NameOf(kind) + " opened while the " + NameOf(KindOf(below)) + " was open");
    }
    // Queued, so that the show event returns before the playing starts. The QPointer turns null if
    // the window is destroyed before the call comes round.
    QMetaObject::invokeMethod(
        qApp, [this, shown = QPointer<QWidget>(window)] { Session(shown); }, Qt::QueuedConnection);
}

void Sessions::Session(QPointer<QWidget> window)
{
    // The window may have gone or been hidden between its showing and this queued call.
    if (!window || !window->isVisible())
        return;
    const Kind kind = KindOf(window);
    if (QApplication::activeModalWidget() != window)
        record_.Fail(std::string("the ") + NameOf(kind) + " did not open modally");
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        record_.Fail(std::string("the menu ") + Describe(menu) + " stayed open when the " + NameOf(kind) + " opened");
    open_.push_back(window);
    switch (kind) {
    case Kind::Splash: ++tally_.splashSessions; break;
    case Kind::About: ++tally_.aboutSessions; break;
    case Kind::Options: ++tally_.optionsSessions; break;
    case Kind::Confirm: confirm_.Opened(static_cast<QMessageBox*>(window.data())); break;
    default: break;
    }
    // Drawn once before the loop, so a seed fixes the session's length; the 1 + gives even a draw
    // of zero one event.
    const int length = kind == Kind::About ? 1 + dice_.Below(60)
        : kind == Kind::Options            ? 1 + dice_.Below(30)
                                           : 1 + dice_.Below(6);
    // Asked anew before each event, since the last one may have closed the window, found a breach
    // or used up the run's length.
    for (int i = 0; i < length && record_.Going() && IsOpen(window); ++i) {
        switch (kind) {
        case Kind::Splash: splash_.Event(); break;
        case Kind::About: about_.Event(); break;
        case Kind::Options: options_.Event(); break;
        case Kind::Confirm: confirm_.Event(static_cast<QMessageBox*>(window.data())); break;
        default: i = length; break;
        }
    }
    // Also reached when the run has halted: the window's own loop must still end for the program
    // to go on.
    if (IsOpen(window))
        Dismiss(window, kind);
    open_.pop_back();
}

void Sessions::Dismiss(QWidget* window, Kind kind)
{
    switch (kind) {
    case Kind::Splash:
    case Kind::About:
    case Kind::Options:
        desktop_.ClickOn(OkOf(kind), "OK clicked");
        // The splash window gets no second try by a title bar; if OK leaves it open, that is
        // reported below.
        if (IsOpen(window) && kind != Kind::Splash)
            desktop_.CloseFromTitleBar(window, "closed from its title bar");
        break;
    case Kind::Confirm:
        if (QAbstractButton* yes = ButtonOf(static_cast<QMessageBox*>(window), QStringLiteral("&Yes")))
            desktop_.ClickOn(yes, "Yes clicked");
        break;
    default:
        if (auto* box = qobject_cast<QMessageBox*>(window))
            if (!box->buttons().isEmpty())
                desktop_.ClickOn(box->buttons().first(), "message box button clicked");
        if (IsOpen(window))
            desktop_.CloseFromTitleBar(window, "closed from its title bar");
        break;
    }
    if (!IsOpen(window))
        return;
    // Fail keeps an earlier breach if there is one, so this text appears only when the window is
    // the first thing to go wrong.
    record_.Fail(std::string("the ") + NameOf(kind) + " cannot be closed by its OK button or its title bar");
    // Out of the players' reach; end its loop so that the report gets out.
    if (TForm* form = FormOf(kind))
        form->SetModalResult(mrCancel);
    else if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    // Even ending the loop from code did not help. Abandon does not return; it prints the failure
    // that is set by now.
    if (IsOpen(window))
        record_.Abandon();
}

} // namespace robustness
