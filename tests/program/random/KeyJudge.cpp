// SPDX-License-Identifier: MIT
// Who holds the keyboard when a key comes, and what the key may change of the game there.
#include "program/random/KeyJudge.h"

namespace robustness {

// The connections hang on the current program's menus, so each fresh program needs this call
// again. Judge compares the counters with those kept in a Moment to see what happened while a key
// was delivered.
void KeyJudge::Watch()
{
    for (TMenuItem* item : {frmMain->mnuGameLevel1, frmMain->mnuGameLevel2, frmMain->mnuGameLevel3})
        QObject::connect(item->Action(), &QAction::triggered, [this] { ++marks_.newGames; });
    QObject::connect(frmMain->mnuGame->Menu(), &QMenu::aboutToShow, [this] { ++marks_.gameMenuOpenings; });
}

Holder KeyJudge::HolderNow(bool away)
{
    if (away)
        return Holder::Elsewhere;
    // An open drop-down takes every key, above a modal window too.
    if (QWidget* popup = QApplication::activePopupWidget())
        return qobject_cast<QMenu*>(popup) ? Holder::Menu : Holder::List;
    if (QApplication::activeModalWidget())
        return Holder::Modal;
    if (QGuiApplication::focusWindow() != frmMain->Widget()->windowHandle())
        return Holder::Elsewhere;
    return Holder::MainWindow;
}

KeyJudge::Moment KeyJudge::Take(bool away, long events) const { return {HolderNow(away), Play::Now(), marks_, events}; }

Play KeyJudge::ByTheGameRules(Play play, QEvent::Type type, const Keystroke& k)
{
    if (type != QEvent::KeyPress)
        return play;
    switch (k.key) {
    case Qt::Key_Up: play.p1Dir = 0; break;
    case Qt::Key_Down: play.p1Dir = 1; break;
    case Qt::Key_Left: play.p1Dir = 2; break;
    case Qt::Key_Right: play.p1Dir = 3; break;
    default: break;
    }
    // The letters are matched by the typed text, not by the key: r with Caps Lock gives R and
    // steers nothing, Ctrl+R gives a control character, while Caps Lock with Shift gives r and
    // counts.
    if (k.text.size() != 1 || (k.modifiers & Qt::AltModifier))
        return play;
    switch (k.text.at(0).unicode()) {
    case 'r': play.p2Dir = 0; break;
    case 'f': play.p2Dir = 1; break;
    case 'd': play.p2Dir = 2; break;
    case 'g': play.p2Dir = 3; break;
    case 'p': play.timer1 = play.timer3 = !play.timer1; break;
    default: break;
    }
    return play;
}

std::string KeyJudge::Judge(const Moment& moment, long events, QEvent::Type type, const Keystroke& k)
{
    const Holder holder = moment.holder;
    Play before = moment.play;
    MenuMarks marks = moment.marks;
    // Events were finished while the key was being delivered, as when it opens a box that is then
    // played in, so the state from before the key is out of date and the later one becomes the
    // base.
    if (events != moment.events) {
        before = playAtDone_;
        marks = marksAtDone_;
    }
    ++judged_[int(holder)];
    std::vector<Play> allowed{holder == Holder::MainWindow ? ByTheGameRules(before, type, k) : before};
    // The bound n is fixed before the loop because allowed grows inside it, and the added states
    // must not be expanded in turn. The element is copied, as push_back may move the vector's
    // storage.
    for (std::size_t i = 0, n = allowed.size(); i < n; ++i) {
        Play play = allowed[i];
        if (marks_.gameMenuOpenings != marks.gameMenuOpenings) {
            // A Game menu opened during a running game lets two states pass: the one still running
            // and the same one with both timers off.
            play.timer1 = play.timer3 = false;
            allowed.push_back(play);
        }
        if (marks_.newGames != marks.newGames)
            allowed.push_back({0, 0, false, false, QStringLiteral("0"), QStringLiteral("0")});
    }
    const Play after = Play::Now();
    for (const Play& play : allowed)
        if (after == play)
            return {};
    std::ostringstream why;
    why << "a key " << (type == QEvent::KeyPress ? "press" : "release") << " (" << NameOf(k) << ") given to "
        << NameOf(holder) << " changed the game from " << before.Text() << " to " << after.Text() << ", where "
        << allowed.front().Text() << " was due";
    return why.str();
}

} // namespace robustness
