// SPDX-License-Identifier: MIT
// The players in the About box, the game going on behind it.
#include "program/random/AboutSession.h"

namespace robustness {

void AboutSession::Event()
{
    QWidget* about = AboutBox->Widget();
    const int roll = dice_.Below(100);
    if (roll < 70) {
        clock_.AnyTick();
    } else if (roll < 85) {
        Keystroke k = keys_.AnyKey();
        // Return presses OK; it comes now and then, not at every other key.
        if (k.key == Qt::Key_Return && dice_.Chance(0.7))
            k = Plain(Qt::Key_P, "p");
        KeyIn(about, k, "key in the About box");
    } else if (roll < 88) {
        // The main window's menus are out of reach while the box is open.
        if (dice_.Chance(0.5))
            KeyIn(about, {dice_.Chance(0.5) ? Qt::Key_G : Qt::Key_H, Qt::AltModifier, QStringLiteral("g")},
                "Alt+G or Alt+H in the About box");
        else
            desktop_.ClickCaption(
                dice_.Chance(0.5) ? frmMain->mnuGame : frmMain->mnuHelp, "menu bar clicked behind the About box");
    } else if (roll < 92) {
        QPlainTextEdit* memo = AboutBox->Memo1->Edit();
        desktop_.ClickAt(memo->viewport(),
            QPoint(1 + dice_.Below(memo->viewport()->width() - 2), 1 + dice_.Below(memo->viewport()->height() - 2)),
            "About box's text clicked");
    } else if (roll < 94) {
        desktop_.FocusChange();
    } else if (roll < 97) {
        desktop_.ClickOn(OkOf(Kind::About), "About box's OK clicked");
    } else {
        CloseWithCancel(Kind::About, "About box closed from its title bar");
    }
}

} // namespace robustness
