// SPDX-License-Identifier: MIT
// The robustness run inside the Options dialog, through its real controls.
#include "program/random/Robustness.h"

namespace robustness {

QComboBox* Robustness::AnyCombo()
{
    const TAboutBox1& d = *AboutBox1;
    TComboBox* const boxes[] = {d.ComboBox1, d.ComboBox2, d.ComboBox3, d.ComboBox4, d.ComboBox5, d.ComboBox6};
    return (Chance(0.3) ? d.ComboBox6 : boxes[Below(6)])->Box();
}

QComboBox* Robustness::OpenList()
{
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return nullptr;
    for (QComboBox* box : AboutBox1->Widget()->findChildren<QComboBox*>())
        if (box->view()->window() == popup)
            return box;
    return nullptr;
}

// An event that picks nothing and edits nothing leaves the game as it was: moving the
// focus, Enter, Escape, clicks beside the lists, the dialog losing the focus.
void Robustness::Neutral(const std::function<void()>& event, const char* what)
{
    const GameState before = GameState::Now();
    event();
    if (ended_)
        return;
    const std::string changed = before.Differences(GameState::Now());
    if (!changed.empty())
        Fail(std::string(what) + " in the Options dialog changed the game: " + changed);
}

void Robustness::OptionsEvent()
{
    TAboutBox1& d = *AboutBox1;
    QWidget* dialog = d.Widget();
    if (QComboBox* list = OpenList()) {
        // A dropped-down list: an item clicked, keys in it, or a click beside it.
        const int roll = Below(10);
        if (roll < 5) {
            QAbstractItemView* view = list->view();
            const QRect item = view->visualRect(view->model()->index(Below(list->count()), 0));
            if (!item.isEmpty())
                ClickAt(view->viewport(), item.center(), "list item clicked");
            else
                Press(Plain(Qt::Key_Down), "arrow key in a list", 0);
        } else if (roll < 8) {
            static const Keystroke keys[] = {Plain(Qt::Key_Down), Plain(Qt::Key_Up), Plain(Qt::Key_Home),
                Plain(Qt::Key_End), Plain(Qt::Key_PageDown), Plain(Qt::Key_Return, "\r"), Plain(Qt::Key_Escape, "\x1b"),
                Plain(Qt::Key_Tab, "\t")};
            KeyInModal(dialog, keys[Below(int(std::size(keys)))], "key in a dropped-down list");
        } else {
            ClickOn(d.Panel1->Widget(), "click beside a dropped-down list");
        }
        return;
    }
    const int roll = Below(100);
    if (roll < 12) {
        static const Keystroke moves[] = {Plain(Qt::Key_Tab, "\t"), Plain(Qt::Key_Tab, "\t"),
            {Qt::Key_Backtab, Qt::ShiftModifier, QString()}, Plain(Qt::Key_Escape, "\x1b")};
        const Keystroke k = moves[Below(int(std::size(moves)))];
        Neutral([&] { KeyInModal(dialog, k, "Tab, Shift+Tab or Escape in the Options dialog"); }, "Tab");
    } else if (roll < 15) {
        Neutral([&] { KeyInModal(dialog, Plain(Qt::Key_Return, "\r"), "Return in the Options dialog"); }, "Return");
    } else if (roll < 30) {
        // Keys that pick or edit: arrows, Home, End, Page keys, letters, digits, Space.
        static const Keystroke keys[]
            = {Plain(Qt::Key_Down), Plain(Qt::Key_Up), Plain(Qt::Key_Home), Plain(Qt::Key_End), Plain(Qt::Key_PageUp),
                Plain(Qt::Key_PageDown), Plain(Qt::Key_Backspace, "\b"), Plain(Qt::Key_Delete, "\x7f"),
                Plain(Qt::Key_Space, " "), Plain(Qt::Key_F4), {Qt::Key_Down, Qt::AltModifier, QString()},
                {Qt::Key_A, Qt::ControlModifier, QString(QChar(1))}, Plain(Qt::Key_1, "1"), Plain(Qt::Key_3, "3"),
                Plain(Qt::Key_L, "L"), Plain(Qt::Key_S, "S"), Plain(Qt::Key_B, "B")};
        KeyInModal(dialog, Chance(0.2) ? AnyKey() : keys[Below(int(std::size(keys)))], "key in the Options dialog");
    } else if (roll < 42) {
        TypeOver(AnyCombo());
    } else if (roll < 57) {
        QComboBox* box = AnyCombo();
        Neutral([&] { ClickAt(box, QPoint(box->width() - 5, box->height() / 2), "drop-down arrow clicked"); },
            "a click on a list's arrow");
    } else if (roll < 65) {
        QComboBox* box = AnyCombo();
        Neutral([&] { ClickAt(box->lineEdit(), QPoint(3, box->lineEdit()->height() / 2), "list's text clicked"); },
            "a click into a list's text");
    } else if (roll < 70) {
        Neutral([&] { ClickAt(d.Panel1->Widget(), QPoint(250, 300), "dialog background clicked"); },
            "a click on the background");
    } else if (roll < 76) {
        ClickOn(d.CheckBox1->Widget(), "Totally screwed clicked");
    } else if (roll < 84) {
        Tick(frmMain->Timer2, "Timer2 tick in the Options dialog");
    } else if (roll < 89) {
        Neutral([&] { FocusChange(); }, "the focus leaving or coming back");
    } else if (roll < 93) {
        KeyInModal(dialog, {Chance(0.5) ? Qt::Key_G : Qt::Key_H, Qt::AltModifier, QStringLiteral("g")},
            "Alt+G or Alt+H in the Options dialog");
    } else if (roll < 97) {
        Neutral([&] { ClickOn(OkOf(Kind::Options), "Options dialog's OK clicked"); }, "OK");
    } else {
        Neutral(
            [&] { CloseWithCancel(Kind::Options, "Options dialog closed from its title bar"); }, "the title-bar close");
    }
}

// Typed over by keys: an item's exact text, or text that selects nothing.
void Robustness::TypeOver(QComboBox* box)
{
    ClickAt(box->lineEdit(), QPoint(3, box->lineEdit()->height() / 2), "list's text clicked");
    Press({Qt::Key_A, Qt::ControlModifier, QString(QChar(1))}, "Ctrl+A in a list", 0);
    static const char* const strays[] = {"x", "Blu", "0", "-1", "Larg", " Red", "99", "small", "5 "};
    const QString text
        = Chance(0.5) ? box->itemText(Below(box->count())) : QString::fromLatin1(strays[Below(int(std::size(strays)))]);
    for (QChar c : text) {
        if (!Going() || !IsOpen(AboutBox1->Widget()))
            return;
        Press({Qt::Key_unknown, Qt::NoModifier, QString(c)}, "character typed in a list", 0);
    }
}

} // namespace robustness
