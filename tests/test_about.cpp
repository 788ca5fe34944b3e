// SPDX-License-Identifier: MIT
// The splash window and the About box: their layouts and help text, the start-up through
// the splash window, and a game that goes on behind the About box.
#include "support/Fixture.h"

#include "game/GameState.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// The first four sections of the help text, as the players must read them.
const char* const kHelpStart[] = {
    "How to play:",
    "=============================================",
    "Player 1 and Player 2 controls one ball each. They have ",
    "to make contact with the Scout (the white ball) in order",
    "to get points. The player that first reaches the score limit",
    "(default is 100 points) wins. To play, you just press one of",
    "the direction keys to go that way. ",
    "Remember, you don't have to keep the button pressed.",
    "Now press \"P\" to start the game.",
    "",
    "Controls:",
    "=============================================",
    "Player 1",
    "Use the arrow keys to decide the direction of you ball",
    "",
    "Player 2",
    "R = Up",
    "F = Down",
    "D = Left",
    "G = Right",
    "",
    "P = Pause/resume game",
    "",
    "Notes",
    "=============================================",
    "In the options menu you can change the color and speed",
    "of your ball. You can also change the Scout's speed to",
    "make things harder. The \"Totally screwed\" mode",
    "screws up the behavior of the Scout.",
    "",
    "Known bug",
    "=============================================",
    "You can go through the wall if you keep a button pressed.",
    "Although you want get any points that way so why do so?",
    "I don't know how to fix it so don't mind about it.",
    "",
};

// Lines 37 to 57 by kind: H a heading, = the rule, t text, - empty. The distribution
// terms (two lines, a gap, two lines of contact), a gap, the heading of the credits and
// eleven lines of thanks.
constexpr char kHelpEndShape[] = "H=tt-tt-H=ttttttttttt";

const QString kRule(45, QLatin1Char('='));

constexpr int kDeadlineMs = 5000;

QWindow* NativeWindow(TForm* form) { return form->Widget()->windowHandle(); }

// Whether a window stands in the middle of the screen. It is placed before the desktop
// has drawn its frame, so it may sit off by the frame's width and the odd pixel of an odd size.
bool IsCentred(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QPoint off = frame.center() - QGuiApplication::primaryScreen()->geometry().center();
    const int slackX = (frame.width() - window->width()) / 2 + 1;
    const int slackY = (frame.height() - window->height()) / 2 + 1;
    return std::abs(off.x()) <= slackX && std::abs(off.y()) <= slackY;
}

// Waits until the desktop has given the keyboard to the form's window.
bool WaitForKeyboard(TForm* form)
{
    return QTest::qWaitFor([form] { return QGuiApplication::focusWindow() == NativeWindow(form); }, kDeadlineMs);
}

// Lets `count` intervals of 10 ms go by: as many ticks as a running game timer would have had.
bool LetTicksPass(int count)
{
    int ticks = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&ticks] { ++ticks; });
    probe.start();
    return QTest::qWaitFor([&ticks, count] { return ticks >= count; }, kDeadlineMs);
}

// Presses Enter where the desktop sends keys; a window that ignores it is closed with
// Cancel, so a failing test ends instead of waiting for ever.
void PressEnterToClose(TForm* form)
{
    EXPECT_TRUE(WaitForKeyboard(form));
    if (QWindow* keyboard = QGuiApplication::focusWindow())
        QTest::keyClick(keyboard, Qt::Key_Return);
    if (form->ModalResult() == mrNone) {
        ADD_FAILURE() << "Enter left " << form->Name().toStdString() << " open";
        form->SetModalResult(mrCancel);
    }
}

struct Place {
    int left, top;
    bool operator==(const Place&) const = default;
};

Place PlaceOf(const TControl* control) { return {control->Left(), control->Top()}; }

class SplashAndAboutTest : public ProgramTest {
protected:
    // Shows the main window as the application does at start, closing the splash window with Enter.
    void StartProgram()
    {
        WhenModalOpens([](QWidget*) { PressEnterToClose(AboutBox2); });
        frmMain->Show();
        ASSERT_TRUE(frmMain->Widget()->isVisible());
    }

    // Starts the game with a p typed on the main window.
    void StartGame()
    {
        QTest::keyClick(NativeWindow(frmMain), 'p');
        ASSERT_TRUE(frmMain->Timer1->Enabled() && frmMain->Timer3->Enabled());
    }

    // Chooses Help, About and runs `whileOpen` inside the box, then clicks its OK button.
    static void WithAboutBoxOpen(const std::function<void()>& whileOpen)
    {
        WhenModalOpens([whileOpen](QWidget* modal) {
            EXPECT_EQ(modal, AboutBox->Widget());
            whileOpen();
            QTest::mouseClick(AboutBox->OKButton->Widget(), Qt::LeftButton);
        });
        frmMain->mnuAboutBlobrush->Action()->trigger();
        EXPECT_FALSE(AboutBox->Widget()->isVisible());
    }

    std::vector<Place> Balls() const
    {
        return {PlaceOf(frmMain->ShpBoll1), PlaceOf(frmMain->ShpBoll2), PlaceOf(frmMain->ShpBoll3)};
    }
};

// ---- The help text ----

TEST_F(SplashAndAboutTest, HelpTextIsFiftySevenLinesInSixSections)
{
    const QStringList lines = AboutBox->Memo1->Lines();
    ASSERT_EQ(lines.size(), 57);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(lines[i].toStdString(), kHelpStart[i]) << "line " << i + 1;

    for (int i = 36; i < 57; ++i) {
        const QString& line = lines[i];
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line.toStdString());
        switch (kHelpEndShape[i - 36]) {
        case '=': EXPECT_EQ(line, kRule); break;
        case '-': EXPECT_TRUE(line.isEmpty()); break;
        default: EXPECT_FALSE(line.trimmed().isEmpty()); EXPECT_NE(line, kRule);
        }
    }
    // The contact address lies under a domain reserved for examples.
    EXPECT_TRUE(lines[41].contains(QLatin1String("example.org")) || lines[42].contains(QLatin1String("example.org")));
    // Nothing follows the last line of thanks, not even a line break.
    EXPECT_FALSE(AboutBox->Memo1->Edit()->toPlainText().endsWith(QLatin1Char('\n')));
}

TEST_F(SplashAndAboutTest, HelpMemoIsReadOnlyWrapsAndScrollsOnlyUpAndDown)
{
    StartProgram();
    QPlainTextEdit* memo = AboutBox->Memo1->Edit();
    const QString text = memo->toPlainText();
    WithAboutBoxOpen([memo] {
        EXPECT_TRUE(memo->isReadOnly());
        memo->setFocus();
        for (const char typed : {'x', ' '})
            QTest::keyClick(NativeWindow(AboutBox), typed);
        QTest::keyClick(NativeWindow(AboutBox), Qt::Key_Delete);
        QTest::keyClick(NativeWindow(AboutBox), Qt::Key_Backspace);

        // Lines wider than the memo wrap instead of asking for a horizontal scroll bar.
        const QFontMetrics metrics(memo->font());
        int widest = 0;
        for (const QString& line : AboutBox->Memo1->Lines())
            widest = std::max(widest, metrics.horizontalAdvance(line));
        EXPECT_GT(widest, memo->viewport()->width());
        EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
        EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
        EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
    });
    EXPECT_EQ(memo->toPlainText(), text);
}

// ---- Layouts ----

struct Box {
    const TControl* control;
    int left, top, width, height;
};

void ExpectBoxes(std::initializer_list<Box> boxes)
{
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.control->Name().toStdString() + " " + std::to_string(b.left) + "," + std::to_string(b.top));
        EXPECT_EQ(b.control->Left(), b.left);
        EXPECT_EQ(b.control->Top(), b.top);
        if (b.width) {
            EXPECT_EQ(b.control->Width(), b.width);
        }
        if (b.height) {
            EXPECT_EQ(b.control->Height(), b.height);
        }
    }
}

QColor BackgroundOf(const TControl* control) { return control->Widget()->palette().color(QPalette::Window); }

TEST_F(SplashAndAboutTest, SplashWindowLayout)
{
    TAboutBox2* splash = AboutBox2;
    EXPECT_EQ(splash->Caption(), QStringLiteral(" "));
    EXPECT_EQ(splash->ClientWidth(), 233);
    EXPECT_EQ(splash->ClientHeight(), 63);
    EXPECT_EQ(BackgroundOf(splash), QColor::fromRgb(clBtnFace));
    // Labels size themselves to their text: only their places are given.
    ExpectBoxes({
        {splash->Image1, 0, 0, 64, 64},
        {splash->Label1, 72, 4, 0, 0},
        {splash->Label2, 76, 20, 0, 0},
        {splash->Label3, 80, 48, 0, 0},
        {splash->OKButton, 207, 0, 26, 64},
    });
    EXPECT_EQ(splash->Label1->Caption(), QStringLiteral("Presents"));
    EXPECT_EQ(splash->Label2->Caption(), QStringLiteral("Blobrush"));
    EXPECT_EQ(splash->Label3->Caption(), QStringLiteral("a 21th century freeware"));
    const QFont heading = splash->Label2->Widget()->font();
    EXPECT_TRUE(heading.bold());
    EXPECT_EQ(heading.pixelSize(), 19);
    EXPECT_EQ(splash->Label1->Widget()->font().pixelSize(), 11);
    for (const TLabel* label : {splash->Label1, splash->Label2, splash->Label3}) {
        SCOPED_TRACE(label->Caption().toStdString());
        EXPECT_LE(label->Left() + label->Width(), splash->OKButton->Left());
        EXPECT_LE(label->Top() + label->Height(), splash->ClientHeight());
    }
    // The logo is drawn with its background left out, so the window's colour shows in
    // its corner, and the logo itself elsewhere.
    EXPECT_TRUE(splash->Image1->Transparent());
    EXPECT_EQ(PixelAt(splash->Widget(), QPoint(0, 0)), clBtnFace);
    EXPECT_NE(PixelAt(splash->Widget(), QPoint(32, 32)), clBtnFace);
}

TEST_F(SplashAndAboutTest, AboutBoxLayout)
{
    TAboutBox* box = AboutBox;
    EXPECT_EQ(box->Caption(), QStringLiteral("About Blobrush"));
    EXPECT_EQ(box->ClientWidth(), 316);
    EXPECT_EQ(box->ClientHeight(), 272);
    EXPECT_EQ(BackgroundOf(box), QColor::fromRgb(clGreen));
    ExpectBoxes({
        {box->Panel1, 8, 8, 297, 73},
        {box->lblBlobrush, 106, 14, 0, 0},
        {box->Notice, 60, 40, 0, 0},
        {box->OKButton, 119, 236, 75, 25},
        {box->Memo1, 8, 96, 297, 129},
    });
    for (const TLabel* label : {box->lblBlobrush, box->Notice}) {
        SCOPED_TRACE(label->Caption().toStdString());
        EXPECT_EQ(label->Parent(), box->Panel1);
        EXPECT_EQ(BackgroundOf(label), QColor::fromRgb(clBtnFace));
        EXPECT_LE(label->Left() + label->Width(), box->Panel1->Width());
    }
    EXPECT_EQ(box->lblBlobrush->Caption(), QStringLiteral("Blobrush"));
    EXPECT_TRUE(box->lblBlobrush->Widget()->font().bold());
    EXPECT_EQ(box->lblBlobrush->Widget()->font().pixelSize(), 19);
    // The notice is a single line of the window's font.
    EXPECT_FALSE(box->Notice->Caption().trimmed().isEmpty());
    EXPECT_FALSE(box->Notice->Caption().contains(QLatin1Char('\n')));
    EXPECT_EQ(box->Notice->Widget()->font().pixelSize(), 11);
    EXPECT_EQ(box->Memo1->Edit()->palette().color(QPalette::Base), QColor::fromRgb(clWhite));
}

// Title-bar buttons: the splash window has none, the About box only a close button.
TEST_F(SplashAndAboutTest, TitleBarButtons)
{
    struct Case {
        TForm* form;
        bool closeButton;
    };
    for (const Case& c : {Case{AboutBox2, false}, Case{AboutBox, true}}) {
        SCOPED_TRACE(c.form->Name().toStdString());
        const Qt::WindowFlags flags = c.form->Widget()->windowFlags();
        // Without the customize hint the desktop would add its usual buttons.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), c.closeButton);
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.closeButton);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
        EXPECT_EQ(c.form->Widget()->minimumSize(), c.form->Widget()->maximumSize());
    }
}

// ---- Keyboard ----

// The splash window's only button takes no focus, by Tab or otherwise: the window holds
// the keyboard itself, and Enter presses OK all the same.
TEST_F(SplashAndAboutTest, SplashWindowKeepsTheFocusAndEnterPressesOk)
{
    WhenModalOpens([](QWidget* modal) {
        EXPECT_EQ(modal, AboutBox2->Widget());
        EXPECT_TRUE(IsCentred(modal));
        EXPECT_TRUE(WaitForKeyboard(AboutBox2));
        EXPECT_EQ(QApplication::focusWidget(), AboutBox2->Widget()) << "the window itself should hold the focus";
        QTest::keyClick(NativeWindow(AboutBox2), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), AboutBox2->Widget());
        EXPECT_FALSE(AboutBox2->OKButton->Widget()->hasFocus());
        PressEnterToClose(AboutBox2);
    });
    EXPECT_EQ(AboutBox2->ShowModal(), mrOk);
    EXPECT_FALSE(AboutBox2->Widget()->isVisible());
}

// The About box opens with OK holding the focus; Tab goes on to the memo, and Enter
// presses OK from either.
TEST_F(SplashAndAboutTest, AboutBoxFocusesOkThenTheMemo)
{
    StartProgram();
    WhenModalOpens([](QWidget* modal) {
        EXPECT_EQ(modal, AboutBox->Widget());
        EXPECT_TRUE(WaitForKeyboard(AboutBox));
        EXPECT_EQ(QApplication::focusWidget(), AboutBox->OKButton->Widget());
        QTest::keyClick(NativeWindow(AboutBox), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), AboutBox->Memo1->Edit());
        PressEnterToClose(AboutBox);
    });
    EXPECT_EQ(AboutBox->ShowModal(), mrOk);
    EXPECT_FALSE(AboutBox->Widget()->isVisible());
}

// ---- Start-up ----

TEST_F(SplashAndAboutTest, MainWindowShowsOnlyAfterTheSplashWindowPaused)
{
    int splashes = 0;
    WhenModalOpens([&splashes](QWidget* modal) {
        ++splashes;
        EXPECT_EQ(modal, AboutBox2->Widget());
        EXPECT_FALSE(frmMain->Widget()->isVisible());
        PressEnterToClose(AboutBox2);
    });
    frmMain->Show();
    EXPECT_EQ(splashes, 1);
    EXPECT_FALSE(AboutBox2->Widget()->isVisible());
    EXPECT_TRUE(frmMain->Widget()->isVisible());
    EXPECT_TRUE(IsCentred(frmMain->Widget()));

    // The start position, and it stays: the game is paused.
    const std::vector<Place> start{{16, 416}, {64, 416}, {64, 16}};
    EXPECT_EQ(Balls(), start);
    EXPECT_EQ(frmMain->lblPlayer1pts->Caption(), QStringLiteral("0"));
    EXPECT_EQ(frmMain->lblPlayer2pts->Caption(), QStringLiteral("0"));
    EXPECT_FALSE(frmMain->Timer1->Enabled());
    EXPECT_FALSE(frmMain->Timer3->Enabled());
    ASSERT_TRUE(LetTicksPass(5));
    EXPECT_EQ(Balls(), start);
}

// ---- The About box over a game ----

// The game goes on behind the box, yet no key reaches it, whether it goes where the
// desktop sends keys or straight at the main window.
TEST_F(SplashAndAboutTest, RunningGameGoesOnBehindTheAboutBoxDeafToKeys)
{
    StartProgram();
    StartGame();
    const Place player1 = PlaceOf(frmMain->ShpBoll1);
    const Place scout = PlaceOf(frmMain->ShpBoll3);

    WithAboutBoxOpen([&] {
        EXPECT_TRUE(WaitForKeyboard(AboutBox));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return std::abs(frmMain->ShpBoll1->Top() - player1.top) >= 12
                    && std::abs(frmMain->ShpBoll3->Left() - scout.left) >= 15;
            },
            kDeadlineMs));

        struct Key {
            Qt::Key key;
            char text;
        };
        // Left and d would turn the players left, whom nothing else turns that way here
        // (both run up and down at the left of the field); p would pause.
        for (const Key& k : {Key{Qt::Key_Left, 0}, Key{Qt::Key_D, 'd'}, Key{Qt::Key_P, 'p'}}) {
            for (TForm* target : {static_cast<TForm*>(AboutBox), static_cast<TForm*>(frmMain)})
                QTest::sendKeyEvent(QTest::Click, NativeWindow(target), k.key, k.text, Qt::NoModifier);
        }
        EXPECT_NE(P1Dir, 2);
        EXPECT_NE(P2Dir, 2);
        EXPECT_TRUE(frmMain->Timer1->Enabled() && frmMain->Timer3->Enabled());
    });

    // Still running after the box has gone, and the keys reach the game again.
    EXPECT_TRUE(frmMain->Timer1->Enabled() && frmMain->Timer3->Enabled());
    const Place after = PlaceOf(frmMain->ShpBoll3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PlaceOf(frmMain->ShpBoll3) != after; }, kDeadlineMs));
    QTest::keyClick(NativeWindow(frmMain), 'p');
    EXPECT_FALSE(frmMain->Timer1->Enabled() || frmMain->Timer3->Enabled());
    QTest::keyClick(NativeWindow(frmMain), Qt::Key_Left);
    QTest::keyClick(NativeWindow(frmMain), 'd');
    EXPECT_EQ(P1Dir, 2);
    EXPECT_EQ(P2Dir, 2);
}

TEST_F(SplashAndAboutTest, PausedGameStaysStillBehindTheAboutBox)
{
    StartProgram();
    const std::vector<Place> before = Balls();
    WithAboutBoxOpen([&] {
        ASSERT_TRUE(LetTicksPass(5));
        EXPECT_EQ(Balls(), before);
    });
    EXPECT_FALSE(frmMain->Timer1->Enabled());
    EXPECT_FALSE(frmMain->Timer3->Enabled());
    ASSERT_TRUE(LetTicksPass(5));
    EXPECT_EQ(Balls(), before);
}

// The box comes back as it was left: memo scrolled where the player scrolled it, window
// where the player moved it.
TEST_F(SplashAndAboutTest, AboutBoxReopensAsItWasLeft)
{
    StartProgram();
    QScrollBar* scroll = AboutBox->Memo1->Edit()->verticalScrollBar();
    int scrolledTo = 0;
    const QPoint movedTo(40, 30);
    WithAboutBoxOpen([&] {
        EXPECT_TRUE(IsCentred(AboutBox->Widget()));
        EXPECT_EQ(scroll->value(), 0);
        EXPECT_TRUE(WaitForKeyboard(AboutBox));
        QTest::keyClick(NativeWindow(AboutBox), Qt::Key_Tab);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(NativeWindow(AboutBox), Qt::Key_PageDown);
        scrolledTo = scroll->value();
        EXPECT_GT(scrolledTo, 0);
        EXPECT_LT(scrolledTo, scroll->maximum());
        AboutBox->Widget()->move(movedTo);
    });
    WithAboutBoxOpen([&] {
        EXPECT_EQ(scroll->value(), scrolledTo);
        EXPECT_EQ(AboutBox->Widget()->pos(), movedTo);
    });
}

} // namespace
