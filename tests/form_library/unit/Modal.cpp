// SPDX-License-Identifier: MIT
// Modal windows and errors in the form library: an error escaping any handler lands in
// the error box and the program goes on; a window already showing is never shown
// modally a second time; menus stay shut while a modal window is open.
#include "support/unit/Fixture.h"

#include "game/GameState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>
#include <stdexcept>
#include <string>

using namespace vcl;

namespace {

// What the error box showed, once it was answered with OK.
struct ErrorBoxSeen {
    bool seen = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

void AnswerErrorBox(QWidget* below, ErrorBoxSeen& seen)
{
    ProgramTest::WhenModalOpens(
        [&seen](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << "the window that opened is no message box";
            seen = {true, box->windowTitle(), box->text(), box->icon()};
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr) << "the error box has no OK button";
            ok->click();
        },
        below);
}

class Modal : public ProgramTest { };

// ---------------------------------------------------------------------------------
// Errors escaping handlers

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(what); }

struct HandlerKind {
    const char* name;
    // Puts a handler of the test's own that fails with the given message in place.
    std::function<void()> install;
    // Makes the event happen, as the platform would.
    std::function<void()> trigger;
};
void PrintTo(const HandlerKind& kind, std::ostream* out) { *out << kind.name; }

const HandlerKind kHandlerKinds[] = {
    {"Timer",
        [] {
            frmMain->Timer2->OnTimer = [](TObject*) {
                frmMain->Timer2->SetEnabled(false);
                Fail("timer failed");
            };
        },
        [] {
            frmMain->Timer2->SetInterval(10);
            frmMain->Timer2->SetEnabled(true);
            EXPECT_TRUE(QTest::qWaitFor([] { return !frmMain->Timer2->Enabled(); }, kDeadlineMs));
        }},
    {"KeyPress", [] { frmMain->OnKeyPress = [](TObject*, char&) { Fail("key failed"); }; },
        [] { QTest::keyClick(NativeWindow(frmMain), 'x'); }},
    {"KeyDown", [] { frmMain->OnKeyDown = [](TObject*, Word&, TShiftState) { Fail("key down failed"); }; },
        [] { QTest::keyClick(NativeWindow(frmMain), Qt::Key_Left); }},
    {"MenuItem", [] { frmMain->mnuGameLevel2->OnClick = [](TObject*) { Fail("menu failed"); }; },
        [] { frmMain->mnuGameLevel2->Action()->trigger(); }},
    {"MenuOpening", [] { frmMain->mnuGame->OnClick = [](TObject*) { Fail("menu opening failed"); }; },
        [] {
            QMenu* menu = frmMain->mnuGame->Menu();
            menu->popup(frmMain->Widget()->mapToGlobal(QPoint(10, 10)));
            menu->close();
        }},
    {"Button", [] { AboutBox->OKButton->OnClick = [](TObject*) { Fail("button failed"); }; },
        [] { static_cast<QPushButton*>(AboutBox->OKButton->Widget())->click(); }},
    {"ComboBox", [] { AboutBox1->ComboBox3->OnChange = [](TObject*) { Fail("combo box failed"); }; },
        [] { Q_EMIT AboutBox1->ComboBox3->Box()->activated(1); }},
    {"CheckBox", [] { AboutBox1->CheckBox1->OnClick = [](TObject*) { Fail("check box failed"); }; },
        [] { static_cast<QCheckBox*>(AboutBox1->CheckBox1->Widget())->click(); }},
    {"Show", [] { AboutBox2->OnShow = [](TObject*) { Fail("show failed"); }; },
        [] {
            AboutBox2->Show();
            AboutBox2->Widget()->hide();
        }},
    {"Create", [] { AboutBox->OnCreate = [](TObject*) { Fail("create failed"); }; }, [] { AboutBox->DoCreate(); }},
};

class HandlerErrors : public Modal, public ::testing::WithParamInterface<HandlerKind> { };

TEST_P(HandlerErrors, GoToTheErrorBoxAndTheProgramGoesOn)
{
    ShowPastSplash();
    GetParam().install();
    ErrorBoxSeen seen;
    AnswerErrorBox(nullptr, seen);
    EXPECT_NO_THROW(GetParam().trigger());
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen.seen; }, kDeadlineMs)) << "no error box";
    EXPECT_EQ(seen.title, QStringLiteral("Blobrush"));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(seen.text.endsWith(QStringLiteral(" failed"))) << seen.text.toStdString();

    // The next event is handled as usual: p, with the game's own key handlers back, starts the game.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    frmMain->OnKeyDown
        = [](TObject* Sender, Word& Key, TShiftState Shift) { frmMain->FormKeyDown(Sender, Key, Shift); };
    frmMain->OnKeyPress = [](TObject* Sender, char& Key) { frmMain->FormKeyPress(Sender, Key); };
    QTest::keyClick(NativeWindow(frmMain), 'p');
    EXPECT_TRUE(frmMain->Timer1->Enabled());
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfEvent, HandlerErrors, ::testing::ValuesIn(kHandlerKinds),
    [](const ::testing::TestParamInfo<HandlerKind>& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------------------------
// Showing modally

TEST_F(Modal, AWindowShowingIsNotShownModallyAgainAndTheFirstLoopStillEnds)
{
    ShowPastSplash();
    // Reopening the box from a handler while it is open: refused, reported, and harmless.
    frmMain->Timer2->OnTimer = [](TObject*) {
        frmMain->Timer2->SetEnabled(false);
        AboutBox->ShowModal();
    };
    ErrorBoxSeen seen;
    bool answered = false;
    WhenModalOpens([&](QWidget* about) {
        EXPECT_EQ(about, AboutBox->Widget());
        EXPECT_THROW(AboutBox->ShowModal(), EInvalidOperation);
        AnswerErrorBox(about, seen);
        frmMain->Timer2->SetInterval(10);
        frmMain->Timer2->SetEnabled(true);
        EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen.seen; }, kDeadlineMs)) << "no error box";
        EXPECT_TRUE(AboutBox->Widget()->isVisible()) << "the refusal closed the box";
        EXPECT_EQ(QApplication::activeModalWidget(), AboutBox->Widget());
        answered = true;
        AboutBox->OKButton->Click();
    });
    EXPECT_EQ(AboutBox->ShowModal(), mrOk);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(AboutBox->Widget()->isVisible());
    EXPECT_EQ(seen.title, QStringLiteral("Blobrush"));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_FALSE(seen.text.isEmpty());

    // The box opens and closes as ever afterwards.
    WhenModalOpens([](QWidget*) { AboutBox->OKButton->Click(); });
    EXPECT_EQ(AboutBox->ShowModal(), mrOk);
}

TEST_F(Modal, AnOpenMenuClosesWhenAModalWindowOpensAndNoneOpensWhileItIs)
{
    ShowPastSplash();
    QTest::keyClick(NativeWindow(frmMain), 'p');
    ASSERT_TRUE(frmMain->Timer1->Enabled());

    QMenu* help = frmMain->mnuHelp->Menu();
    help->popup(frmMain->Widget()->mapToGlobal(QPoint(40, 10)));
    ASSERT_TRUE(QTest::qWaitFor([help] { return QApplication::activePopupWidget() == help; }, kDeadlineMs));

    // A match could end just now, or a timer open a window: the menu must not stay open above it.
    frmMain->Timer2->OnTimer = [](TObject*) {
        frmMain->Timer2->SetEnabled(false);
        AboutBox->ShowModal();
    };
    bool answered = false;
    WhenModalOpens([&](QWidget* about) {
        EXPECT_EQ(about, AboutBox->Widget());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu stays open over the modal window";
        EXPECT_FALSE(help->isVisible());

        // The Game menu neither opens nor pauses the game behind the box.
        QMenu* game = frmMain->mnuGame->Menu();
        game->popup(frmMain->Widget()->mapToGlobal(QPoint(10, 10)));
        EXPECT_TRUE(QTest::qWaitFor([game] { return !game->isVisible(); }, kDeadlineMs));
        EXPECT_TRUE(frmMain->Timer1->Enabled()) << "the Game menu opened behind the box and paused the game";
        frmMain->mnuGameLevel3->Action()->trigger();
        EXPECT_FALSE(Limit1000) << "a menu command ran while the box was open";
        answered = true;
        AboutBox->OKButton->Click();
    });
    frmMain->Timer2->SetInterval(10);
    frmMain->Timer2->SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&answered] { return answered; }, kDeadlineMs));
    EXPECT_FALSE(AboutBox->Widget()->isVisible());
}

} // namespace
