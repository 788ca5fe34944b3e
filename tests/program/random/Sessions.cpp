// SPDX-License-Identifier: MIT
// The robustness run inside each modal window's loop: the splash, the About box and the end-of-match box.
#include "program/random/Robustness.h"

namespace robustness {

Kind Robustness::KindOf(const QWidget* window)
{
    if (AboutBox2 && window == AboutBox2->Widget())
        return Kind::Splash;
    if (AboutBox && window == AboutBox->Widget())
        return Kind::About;
    if (AboutBox1 && window == AboutBox1->Widget())
        return Kind::Options;
    if (auto* box = qobject_cast<const QMessageBox*>(window))
        return box->windowTitle() == QStringLiteral("Confirm") && box->icon() == QMessageBox::Question ? Kind::Confirm
                                                                                                       : Kind::ErrorBox;
    return Kind::Unknown;
}

TForm* Robustness::FormOf(Kind kind)
{
    switch (kind) {
    case Kind::Splash: return AboutBox2;
    case Kind::About: return AboutBox;
    case Kind::Options: return AboutBox1;
    default: return nullptr;
    }
}

QPushButton* Robustness::OkOf(Kind kind)
{
    switch (kind) {
    case Kind::Splash: return static_cast<QPushButton*>(AboutBox2->OKButton->Widget());
    case Kind::About: return static_cast<QPushButton*>(AboutBox->OKButton->Widget());
    case Kind::Options: return static_cast<QPushButton*>(AboutBox1->OKButton->Widget());
    default: return nullptr;
    }
}

// Open, and not yet answered: a form whose modal result is set is closing, and its
// loop hides it as soon as the run returns to that loop.
bool Robustness::IsOpen(const QWidget* window)
{
    if (!window || !window->isVisible())
        return false;
    const TForm* form = FormOf(KindOf(window));
    return !form || form->ModalResult() == mrNone;
}

void Robustness::Session(QPointer<QWidget> window)
{
    if (!window || !window->isVisible())
        return;
    const Kind kind = KindOf(window);
    if (QApplication::activeModalWidget() != window)
        Fail(std::string("the ") + NameOf(kind) + " did not open modally");
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        Fail(std::string("the menu ") + Describe(menu) + " stayed open when the " + NameOf(kind) + " opened");
    sessions_.push_back(window);
    switch (kind) {
    case Kind::Splash: ++splashSessions_; break;
    case Kind::About: ++aboutSessions_; break;
    case Kind::Options: ++optionsSessions_; break;
    case Kind::Confirm: MatchEnded(static_cast<QMessageBox*>(window.data())); break;
    default: break;
    }
    const int length = kind == Kind::About ? 1 + Below(60) : kind == Kind::Options ? 1 + Below(30) : 1 + Below(6);
    for (int i = 0; i < length && Going() && IsOpen(window); ++i) {
        switch (kind) {
        case Kind::Splash: SplashEvent(); break;
        case Kind::About: AboutEvent(); break;
        case Kind::Options: OptionsEvent(); break;
        case Kind::Confirm: ConfirmEvent(static_cast<QMessageBox*>(window.data())); break;
        default: i = length; break;
        }
    }
    if (IsOpen(window))
        Dismiss(window, kind);
    sessions_.pop_back();
}

// Ends a session that is still open by the window's own way out, as a player would.
void Robustness::Dismiss(QWidget* window, Kind kind)
{
    switch (kind) {
    case Kind::Splash:
    case Kind::About:
    case Kind::Options:
        ClickOn(OkOf(kind), "OK clicked");
        if (IsOpen(window) && kind != Kind::Splash)
            CloseFromTitleBar(window, "closed from its title bar");
        break;
    case Kind::Confirm:
        if (QAbstractButton* yes = ButtonOf(static_cast<QMessageBox*>(window), QStringLiteral("&Yes")))
            ClickOn(yes, "Yes clicked");
        break;
    default:
        if (auto* box = qobject_cast<QMessageBox*>(window))
            if (!box->buttons().isEmpty())
                ClickOn(box->buttons().first(), "message box button clicked");
        if (IsOpen(window))
            CloseFromTitleBar(window, "closed from its title bar");
        break;
    }
    if (!IsOpen(window))
        return;
    Fail(std::string("the ") + NameOf(kind) + " cannot be closed by its OK button or its title bar");
    // Out of the players' reach; end its loop so that the report gets out.
    if (TForm* form = FormOf(kind))
        form->SetModalResult(mrCancel);
    else if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    if (IsOpen(window)) {
        std::cout << "[ FAILED   ] " << failure_ << "; replay with BLOBRUSH_ROBUSTNESS_SEED=" << seed_ << std::endl;
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

// Keys in a modal window stay there: the game neither steers nor starts nor stops.
void Robustness::KeyInModal(QWidget* window, const Keystroke& k, const char* what)
{
    const std::int32_t p1 = P1Dir, p2 = P2Dir;
    const bool running = frmMain->Timer1->Enabled();
    Press(k, what);
    if (IsOpen(window) && (P1Dir != p1 || P2Dir != p2 || frmMain->Timer1->Enabled() != running))
        Fail(std::string("a key in the ") + NameOf(KindOf(window)) + " reached the game");
}

void Robustness::SplashEvent()
{
    QWidget* splash = AboutBox2->Widget();
    const int roll = Below(10);
    if (roll < 5) {
        Keystroke k = AnyKey();
        KeyInModal(splash, k, "key in the splash window");
    } else if (roll < 7) {
        Press(Plain(Qt::Key_Return, "\r"), "Return in the splash window", 0);
    } else if (roll < 8) {
        FocusChange();
    } else {
        ClickOn(OkOf(Kind::Splash), "splash window's OK clicked");
    }
}

// Help, About: the game goes on behind the box, and keys go to the box, not the game.
void Robustness::AboutEvent()
{
    QWidget* about = AboutBox->Widget();
    const int roll = Below(100);
    if (roll < 70) {
        AnyTick();
    } else if (roll < 85) {
        Keystroke k = AnyKey();
        // Return presses OK; it comes now and then, not at every other key.
        if (k.key == Qt::Key_Return && Chance(0.7))
            k = Plain(Qt::Key_P, "p");
        KeyInModal(about, k, "key in the About box");
    } else if (roll < 88) {
        // The main window's menus are out of reach while the box is open.
        if (Chance(0.5))
            KeyInModal(about, {Chance(0.5) ? Qt::Key_G : Qt::Key_H, Qt::AltModifier, QStringLiteral("g")},
                "Alt+G or Alt+H in the About box");
        else
            ClickCaption(Chance(0.5) ? frmMain->mnuGame : frmMain->mnuHelp, "menu bar clicked behind the About box");
    } else if (roll < 92) {
        QPlainTextEdit* memo = AboutBox->Memo1->Edit();
        ClickAt(memo->viewport(),
            QPoint(1 + Below(memo->viewport()->width() - 2), 1 + Below(memo->viewport()->height() - 2)),
            "About box's text clicked");
    } else if (roll < 94) {
        FocusChange();
    } else if (roll < 97) {
        ClickOn(OkOf(Kind::About), "About box's OK clicked");
    } else {
        CloseWithCancel(Kind::About, "About box closed from its title bar");
    }
}

void Robustness::MatchEnded(QMessageBox* box)
{
    ++matchEnds_;
    const QString limit = QString::number(Limit());
    const bool named = box->text().startsWith(QStringLiteral("Player 1 WINS! With ") + limit + QStringLiteral(" - "))
        || box->text().startsWith(QStringLiteral("Player 2 WINS! With ") + limit + QStringLiteral(" - "));
    if (!named)
        Fail("end-of-match box \"" + box->text().toStdString() + "\" with limit " + limit.toStdString());
    // A match ends only in play, and the game is paused while Options or the Game menu is open.
    if (AboutBox1->Widget()->isVisible())
        Fail("a match ended with the Options dialog open");
    if (frmMain->mnuGame->Menu()->isVisible())
        Fail("a match ended with the Game menu open");
}

void Robustness::ConfirmEvent(QMessageBox* box)
{
    const int roll = Below(100);
    if (roll < 40) {
        // Keys that answer nothing: steering and pausing must not reach the game.
        static const char game[] = {'r', 'f', 'd', 'g', 'p'};
        static const int arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
        const char letter = game[Below(5)];
        const Keystroke k = Chance(0.5)
            ? Keystroke{Qt::Key_A + (letter - 'a'), Qt::NoModifier, QString(QLatin1Char(letter))}
            : Plain(arrows[Below(4)]);
        KeyInModal(box, k, "key in the end-of-match box");
        return;
    }
    if (roll < 43) {
        FocusChange();
        return;
    }
    // Answering by keys, the players are at the box.
    if (away_)
        ComeBack();
    if (roll < 63) {
        ClickOn(ButtonOf(box, QStringLiteral("&Yes")), "Yes clicked");
    } else if (roll < 75) {
        Press(Plain(Qt::Key_Return, "\r"), "Return in the end-of-match box", 0);
    } else if (roll < 90) {
        CloseFromTitleBar(box, "end-of-match box closed from its title bar");
        if (!box->isVisible())
            ++closedBox_;
    } else if (roll < 94) {
        // Alt+Y presses Yes the way Qt animates it: the box closes a moment later.
        Press({Qt::Key_Y, Qt::AltModifier, QStringLiteral("y")}, "Alt+Y in the end-of-match box", 0);
        if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 5000))
            Fail("Alt+Y did not answer the end-of-match box");
    } else if (roll < 97) {
        ClickOn(ButtonOf(box, QStringLiteral("&No")), "No clicked");
    } else {
        Press(Plain(Qt::Key_Escape, "\x1b"), "Escape in the end-of-match box", 0);
    }
}

} // namespace robustness
