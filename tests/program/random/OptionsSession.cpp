// SPDX-License-Identifier: MIT
// The players in the Options dialog, through its real controls.
#include "program/random/OptionsSession.h"

namespace robustness {

namespace {

// What a window that is not the game's own may change: everything the game shows or keeps.
struct GameState {
    std::int32_t p1Speed, p2Speed, scoutDX, scoutDY, p1Dir, p2Dir;
    QRect ball1, ball2, scout, field;
    int windowWidth, windowHeight, labelLeft;
    // Cache keys tell one loaded image from another without comparing pixels.
    qint64 picture1, picture2;
    // Holds whether Timer2 is running.
    bool screwed;

    // The values are matched to the fields by position alone, so a field added or moved above must
    // be added or moved here too.
    static GameState Now()
    {
        const TfrmMain& m = *frmMain;
        auto place = [](const TControl* c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); };
        return {P1Speed, P2Speed, ScoutDX, ScoutDY, P1Dir, P2Dir, place(m.ShpBoll1), place(m.ShpBoll2),
            place(m.ShpBoll3), place(m.SB), m.Width(), m.Height(), m.lblPlayer1->Left(),
            m.ShpBoll1->Picture()->Image().cacheKey(), m.ShpBoll2->Picture()->Image().cacheKey(), m.Timer2->Enabled()};
    }

    // Lists each value that differs, old then new, as in "P1Dir 2 -> 3; ". Equal states give an
    // empty string, which Neutral takes as nothing changed, so a new field must be compared here
    // or its changes pass unseen.
    std::string Differences(const GameState& after) const
    {
        std::ostringstream d;
        auto rect = [](const QRect& r) {
            return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
                + std::to_string(r.height());
        };
        auto num = [&d](const char* what, long long a, long long b) {
            if (a != b)
                d << what << " " << a << " -> " << b << "; ";
        };
        auto box = [&d, &rect](const char* what, const QRect& a, const QRect& b) {
            if (a != b)
                d << what << " " << rect(a) << " -> " << rect(b) << "; ";
        };
        num("P1Speed", p1Speed, after.p1Speed);
        num("P2Speed", p2Speed, after.p2Speed);
        num("ScoutDX", scoutDX, after.scoutDX);
        num("ScoutDY", scoutDY, after.scoutDY);
        num("P1Dir", p1Dir, after.p1Dir);
        num("P2Dir", p2Dir, after.p2Dir);
        box("Player 1's ball", ball1, after.ball1);
        box("Player 2's ball", ball2, after.ball2);
        box("Scout", scout, after.scout);
        box("field", field, after.field);
        num("window width", windowWidth, after.windowWidth);
        num("window height", windowHeight, after.windowHeight);
        num("label column", labelLeft, after.labelLeft);
        if (picture1 != after.picture1)
            d << "Player 1's picture reloaded; ";
        if (picture2 != after.picture2)
            d << "Player 2's picture reloaded; ";
        num("Timer2", screwed, after.screwed);
        return d.str();
    }
};

} // namespace

// The sixth list is favoured: 0.3 outright plus a sixth of the remaining 0.7, about 42 in 100,
// against about 12 for each of the others.
QComboBox* OptionsSession::AnyCombo()
{
    const TAboutBox1& d = *AboutBox1;
    TComboBox* const boxes[] = {d.ComboBox1, d.ComboBox2, d.ComboBox3, d.ComboBox4, d.ComboBox5, d.ComboBox6};
    return (dice_.Chance(0.3) ? d.ComboBox6 : boxes[dice_.Below(6)])->Box();
}

// Finds the dialog's list whose view lives in the active popup. Null means that no popup is open
// or that it belongs to none of the dialog's lists.
QComboBox* OptionsSession::OpenList()
{
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return nullptr;
    for (QComboBox* box : AboutBox1->Widget()->findChildren<QComboBox*>())
        if (box->view()->window() == popup)
            return box;
    return nullptr;
}

// Takes the state right before the event and again right after, so earlier picks are in both and
// only the event itself is judged.
void OptionsSession::Neutral(const std::function<void()>& event, const char* what)
{
    const GameState before = GameState::Now();
    event();
    // The event may itself have ended the run, and then there is nothing left to compare.
    if (record_.Ended())
        return;
    const std::string changed = before.Differences(GameState::Now());
    if (!changed.empty())
        record_.Fail(std::string(what) + " in the Options dialog changed the game: " + changed);
}

// Plays one event. An open list comes first because it holds the keyboard and the mouse; otherwise
// a roll of 100 chooses. Events that may pick or edit run without Neutral, as they are meant to
// change the game.
void OptionsSession::Event()
{
    TAboutBox1& d = *AboutBox1;
    QWidget* dialog = d.Widget();
    if (QComboBox* list = OpenList()) {
        // A dropped-down list: an item clicked, keys in it, or a click beside it.
        const int roll = dice_.Below(10);
        // Five rolls in ten click an item, three press a key and two click beside the list.
        if (roll < 5) {
            QAbstractItemView* view = list->view();
            const QRect item = view->visualRect(view->model()->index(dice_.Below(list->count()), 0));
            // An item with an empty rectangle has no point to click, so Down is pressed instead.
            if (!item.isEmpty())
                desktop_.ClickAt(view->viewport(), item.center(), "list item clicked");
            else
                desktop_.Press(Plain(Qt::Key_Down), "arrow key in a list", 0);
        } else if (roll < 8) {
            static const Keystroke keys[] = {Plain(Qt::Key_Down), Plain(Qt::Key_Up), Plain(Qt::Key_Home),
                Plain(Qt::Key_End), Plain(Qt::Key_PageDown), Plain(Qt::Key_Return, "\r"), Plain(Qt::Key_Escape, "\x1b"),
                Plain(Qt::Key_Tab, "\t")};
            // The dialog is passed, not the list's popup, because KeyIn checks the game only while
            // the window it is given is still open.
            KeyIn(dialog, keys[dice_.Below(int(std::size(keys)))], "key in a dropped-down list");
        } else {
            desktop_.ClickOn(d.Panel1->Widget(), "click beside a dropped-down list");
        }
        // The list may be closed by now, so the dialog's own events wait for the next call.
        return;
    }
    const int roll = dice_.Below(100);
    if (roll < 12) {
        static const Keystroke moves[] = {Plain(Qt::Key_Tab, "\t"), Plain(Qt::Key_Tab, "\t"),
            {Qt::Key_Backtab, Qt::ShiftModifier, QString()}, Plain(Qt::Key_Escape, "\x1b")};
        const Keystroke k = moves[dice_.Below(int(std::size(moves)))];
        // Two checks apply: KeyIn watches the directions and Timer1, and Neutral the wider state,
        // such as speeds, places and pictures.
        Neutral([&] { KeyIn(dialog, k, "Tab, Shift+Tab or Escape in the Options dialog"); }, "Tab");
    } else if (roll < 15) {
        Neutral([&] { KeyIn(dialog, Plain(Qt::Key_Return, "\r"), "Return in the Options dialog"); }, "Return");
    } else if (roll < 30) {
        // Keys that pick or edit: arrows, Home, End, Page keys, letters, digits, Space.
        static const Keystroke keys[]
            = {Plain(Qt::Key_Down), Plain(Qt::Key_Up), Plain(Qt::Key_Home), Plain(Qt::Key_End), Plain(Qt::Key_PageUp),
                Plain(Qt::Key_PageDown), Plain(Qt::Key_Backspace, "\b"), Plain(Qt::Key_Delete, "\x7f"),
                Plain(Qt::Key_Space, " "), Plain(Qt::Key_F4), {Qt::Key_Down, Qt::AltModifier, QString()},
                {Qt::Key_A, Qt::ControlModifier, QString(QChar(1))}, Plain(Qt::Key_1, "1"), Plain(Qt::Key_3, "3"),
                Plain(Qt::Key_L, "L"), Plain(Qt::Key_S, "S"), Plain(Qt::Key_B, "B")};
        // One key in five comes from the whole keyboard, the others from the table. Any of them
        // may change a pick, so only KeyIn's check applies.
        KeyIn(dialog, dice_.Chance(0.2) ? keys_.AnyKey() : keys[dice_.Below(int(std::size(keys)))],
            "key in the Options dialog");
    } else if (roll < 42) {
        TypeOver(AnyCombo());
    } else if (roll < 57) {
        QComboBox* box = AnyCombo();
        // Five pixels in from the right edge, at half height, lies on the arrow and not on the
        // text.
        Neutral([&] { desktop_.ClickAt(box, QPoint(box->width() - 5, box->height() / 2), "drop-down arrow clicked"); },
            "a click on a list's arrow");
    } else if (roll < 65) {
        QComboBox* box = AnyCombo();
        Neutral(
            [&] { desktop_.ClickAt(box->lineEdit(), QPoint(3, box->lineEdit()->height() / 2), "list's text clicked"); },
            "a click into a list's text");
    } else if (roll < 70) {
        Neutral([&] { desktop_.ClickAt(d.Panel1->Widget(), QPoint(250, 300), "dialog background clicked"); },
            "a click on the background");
    } else if (roll < 76) {
        desktop_.ClickOn(d.CheckBox1->Widget(), "Totally screwed clicked");
    } else if (roll < 84) {
        // Timer2 can run behind the dialog and its tick may change the Scout's velocity, so the
        // tick is not held to Neutral.
        clock_.Tick(frmMain->Timer2, "Timer2 tick in the Options dialog");
    } else if (roll < 89) {
        Neutral([&] { desktop_.FocusChange(); }, "the focus leaving or coming back");
    } else if (roll < 93) {
        KeyIn(dialog, {dice_.Chance(0.5) ? Qt::Key_G : Qt::Key_H, Qt::AltModifier, QStringLiteral("g")},
            "Alt+G or Alt+H in the Options dialog");
    } else if (roll < 97) {
        // OK has nothing left to apply: what was picked took effect when it was picked, so the
        // click itself must change nothing.
        Neutral([&] { desktop_.ClickOn(OkOf(Kind::Options), "Options dialog's OK clicked"); }, "OK");
    } else {
        // Cancel takes nothing back either. The state compared is the one just before the close,
        // not the one the dialog opened with.
        Neutral(
            [&] { CloseWithCancel(Kind::Options, "Options dialog closed from its title bar"); }, "the title-bar close");
    }
}

// The click puts the focus into the text and Ctrl+A selects it all, so that the first character
// typed replaces the old text instead of adding to it.
void OptionsSession::TypeOver(QComboBox* box)
{
    desktop_.ClickAt(box->lineEdit(), QPoint(3, box->lineEdit()->height() / 2), "list's text clicked");
    desktop_.Press({Qt::Key_A, Qt::ControlModifier, QString(QChar(1))}, "Ctrl+A in a list", 0);
    static const char* const strays[] = {"x", "Blu", "0", "-1", "Larg", " Red", "99", "small", "5 "};
    // Half the time an item's exact text is typed, otherwise a near miss such as a word cut short,
    // a stray space or a number.
    const QString text = dice_.Chance(0.5) ? box->itemText(dice_.Below(box->count()))
                                           : QString::fromLatin1(strays[dice_.Below(int(std::size(strays)))]);
    for (QChar c : text) {
        // Tested before each character, because the one before it may have ended the run or closed
        // the dialog, and the rest would then go elsewhere.
        if (!record_.Going() || !IsOpen(AboutBox1->Widget()))
            return;
        desktop_.Press({Qt::Key_unknown, Qt::NoModifier, QString(c)}, "character typed in a list", 0);
    }
}

} // namespace robustness
