// SPDX-License-Identifier: MIT
// Who holds the keyboard when a key comes, and what the key may change of the game there.
#include "program/random/Robustness.h"

namespace robustness {

// The tests run from the strongest claim on the keyboard to the weakest and the first that holds
// decides, so their order matters.
Holder Robustness::HolderNow() const
{
    if (away_)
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

Play Robustness::ByTheGameRules(
    Play play, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (type != QEvent::KeyPress)
        return play;
    switch (key) {
    case Qt::Key_Up: play.p1Dir = 0; break;
    case Qt::Key_Down: play.p1Dir = 1; break;
    case Qt::Key_Left: play.p1Dir = 2; break;
    case Qt::Key_Right: play.p1Dir = 3; break;
    default: break;
    }
    // Player 2 and the pause go by the typed text, not the key code: an arrow with empty text
    // stops here, and a capital R matches no case below.
    if (text.size() != 1 || (modifiers & Qt::AltModifier))
        return play;
    switch (text.at(0).unicode()) {
    case 'r': play.p2Dir = 0; break;
    case 'f': play.p2Dir = 1; break;
    case 'd': play.p2Dir = 2; break;
    case 'g': play.p2Dir = 3; break;
    // Both timers take the opposite of Timer1, whatever Timer3 was: Timer1 on and Timer3 off gives
    // both off.
    case 'p': play.timer1 = play.timer3 = !play.timer1; break;
    default: break;
    }
    return play;
}

// Builds the list of plays the key may have led to and fails the run if the play now is none of
// them. The holder, play and marks must be those from before the key was delivered.
void Robustness::JudgeKey(Holder holder, const Play& before, const MenuMarks& marks, QEvent::Type type, int key,
    Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (ended_ || !failure_.empty())
        return;
    ++keysJudged_[int(holder)];
    std::vector<Play> allowed{
        holder == Holder::MainWindow ? ByTheGameRules(before, type, key, modifiers, text) : before};
    const MenuMarks now = MarksNow();
    // The count is fixed before the loop so that added plays are not visited, and the play is
    // copied because push_back may move the vector's storage.
    for (std::size_t i = 0, n = allowed.size(); i < n; ++i) {
        Play play = allowed[i];
        if (now.gameMenuOpenings != marks.gameMenuOpenings) {
            play.timer1 = play.timer3 = false;
            allowed.push_back(play);
        }
        if (now.newGames != marks.newGames)
            allowed.push_back({0, 0, false, false, QStringLiteral("0"), QStringLiteral("0")});
    }
    const Play after = Play::Now();
    for (const Play& play : allowed)
        if (after == play)
            return;
    // The report names the first allowed play, the one due without any menu's doing.
    std::ostringstream why;
    why << "a key " << (type == QEvent::KeyPress ? "press" : "release") << " ("
        << NameOf(Keystroke{key, modifiers, text}) << ") given to " << NameOf(holder) << " changed the game from "
        << before.Text() << " to " << after.Text() << ", where " << allowed.front().Text() << " was due";
    Fail(why.str());
}

} // namespace robustness
