// SPDX-License-Identifier: MIT
// The splash window and the About box as they look: the help text, line by line, the
// layouts and the title bars.
#include "about/unit/Kit.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

using namespace vcl;
using namespace about;

namespace {

// The first four sections of the help text, lines 1 to 36, as the players must read them: lines 3 and 7 end in a
// space, and line 36 is empty.
const QStringList kHelpStart = QString::fromUtf8(R"(How to play:
=============================================
Player 1 and Player 2 controls one ball each. They have 
to make contact with the Scout (the white ball) in order
to get points. The player that first reaches the score limit
(default is 100 points) wins. To play, you just press one of
the direction keys to go that way. 
Remember, you don't have to keep the button pressed.
Now press "P" to start the game.

Controls:
=============================================
Player 1
Use the arrow keys to decide the direction of you ball

Player 2
R = Up
F = Down
D = Left
G = Right

P = Pause/resume game

Notes
=============================================
In the options menu you can change the color and speed
of your ball. You can also change the Scout's speed to
make things harder. The "Totally screwed" mode
screws up the behavior of the Scout.

Known bug
=============================================
You can go through the wall if you keep a button pressed.
Although you want get any points that way so why do so?
I don't know how to fix it so don't mind about it.
)")
                                   .split(QLatin1Char('\n'));

// Lines 37 to 57 by kind: H a heading, = the rule, t text, - empty. The distribution
// terms (two lines, a gap, two lines of contact), a gap, the heading of the credits and
// eleven lines of thanks.
constexpr char kHelpEndShape[] = "H=tt-tt-H=ttttttttttt";

// ---- The help text ----

TEST_F(SplashAndAbout, HelpTextIsFiftySevenLinesInSixSections)
{
    const QStringList lines = AboutBox->Memo1->Lines();
    ASSERT_EQ(lines.size(), 57);
    ASSERT_EQ(kHelpStart.size(), 36);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(lines[i].toStdString(), kHelpStart[i].toStdString()) << "line " << i + 1;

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

TEST_F(SplashAndAbout, HelpMemoIsReadOnlyWrapsAndScrollsOnlyUpAndDown)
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

TEST_F(SplashAndAbout, SplashWindowLayout)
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

TEST_F(SplashAndAbout, AboutBoxLayout)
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
TEST_F(SplashAndAbout, TitleBarButtons)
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

} // namespace
