// SPDX-License-Identifier: MIT
// The players at the end-of-match box: the mouse or the keys answer it, or the title bar closes it.
#include "program/random/ConfirmSession.h"

namespace robustness {

void ConfirmSession::Opened(QMessageBox* box)
{
    ++tally_.matchEnds;
    const QString limit = QString::number(Limit());
    const bool named = box->text().startsWith(QStringLiteral("Player 1 WINS! With ") + limit + QStringLiteral(" - "))
        || box->text().startsWith(QStringLiteral("Player 2 WINS! With ") + limit + QStringLiteral(" - "));
    if (!named)
        record_.Fail("end-of-match box \"" + box->text().toStdString() + "\" with limit " + limit.toStdString());
    // A match ends only in play, and the game is paused while Options or the Game menu is open.
    if (AboutBox1->Widget()->isVisible())
        record_.Fail("a match ended with the Options dialog open");
    if (frmMain->mnuGame->Menu()->isVisible())
        record_.Fail("a match ended with the Game menu open");
}

void ConfirmSession::Event(QMessageBox* box)
{
    const int roll = dice_.Below(100);
    if (roll < 40) {
        // Keys that answer nothing: steering and pausing must not reach the game.
        static const char game[] = {'r', 'f', 'd', 'g', 'p'};
        static const int arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
        const char letter = game[dice_.Below(5)];
        const Keystroke k = dice_.Chance(0.5)
            ? Keystroke{Qt::Key_A + (letter - 'a'), Qt::NoModifier, QString(QLatin1Char(letter))}
            : Plain(arrows[dice_.Below(4)]);
        KeyIn(box, k, "key in the end-of-match box");
        return;
    }
    if (roll < 43) {
        desktop_.FocusChange();
        return;
    }
    // Answering by keys, the players are at the box.
    if (desktop_.Away())
        desktop_.ComeBack();
    if (roll < 63) {
        desktop_.ClickOn(ButtonOf(box, QStringLiteral("&Yes")), "Yes clicked");
    } else if (roll < 75) {
        desktop_.Press(Plain(Qt::Key_Return, "\r"), "Return in the end-of-match box", 0);
    } else if (roll < 90) {
        desktop_.CloseFromTitleBar(box, "end-of-match box closed from its title bar");
        if (!box->isVisible())
            ++tally_.closedBox;
    } else if (roll < 94) {
        // Alt+Y presses Yes the way Qt animates it: the box closes a moment later.
        desktop_.Press({Qt::Key_Y, Qt::AltModifier, QStringLiteral("y")}, "Alt+Y in the end-of-match box", 0);
        if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 5000))
            record_.Fail("Alt+Y did not answer the end-of-match box");
    } else if (roll < 97) {
        desktop_.ClickOn(ButtonOf(box, QStringLiteral("&No")), "No clicked");
    } else {
        desktop_.Press(Plain(Qt::Key_Escape, "\x1b"), "Escape in the end-of-match box", 0);
    }
}

} // namespace robustness
