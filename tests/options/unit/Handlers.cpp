// SPDX-License-Identifier: MIT
// The Options dialog's handlers driven through the real controls: every item of every box,
// typed text, the colours redrawn at once, and the field sizes.
#include "options/unit/Kit.h"

#include <array>

using namespace vcl;
using namespace options;

namespace {

// ---------------------------------------------------------------------------------
// The handlers

struct ChoiceCase {
    const char* name;
    TComboBox* TAboutBox1::*box;
    int count;
    // Writes into a state what picking list item `index` must make of it.
    std::function<void(State&, int index)> expect;
};

const ChoiceCase kChoiceCases[] = {
    {"ComboBox1", &TAboutBox1::ComboBox1, 7,
        [](State& s, int i) { s["ShpBoll1.Picture"] = s["imgPreBoll1.Picture"] = kBalls[i]; }},
    {"ComboBox2", &TAboutBox1::ComboBox2, 7,
        [](State& s, int i) { s["ShpBoll2.Picture"] = s["imgPreBoll2.Picture"] = kBalls[i]; }},
    {"ComboBox3", &TAboutBox1::ComboBox3, 4,
        [](State& s, int i) {
            s["P1Speed"] = std::to_string(std::array{2, 4, 8, 16}[std::size_t(i)]);
        }},
    {"ComboBox4", &TAboutBox1::ComboBox4, 4,
        [](State& s, int i) {
            s["P2Speed"] = std::to_string(std::array{2, 4, 8, 16}[std::size_t(i)]);
        }},
    {"ComboBox5", &TAboutBox1::ComboBox5, 5,
        [](State& s, int i) {
            s["ScoutDX"] = s["ScoutDY"] = std::to_string(std::array{2, 5, 10, 15, 20}[std::size_t(i)]);
        }},
    {"ComboBox6", &TAboutBox1::ComboBox6, 2, ExpectFieldSize},
};

// Every item of every box, in an order that makes each pick change something; then an
// item beyond the table and typed text that matches no item change nothing at all.
TEST_F(Options, EachBoxByItsTable)
{
    for (const ChoiceCase& c : kChoiceCases) {
        SCOPED_TRACE(c.name);
        TComboBox* combo = AboutBox1->*c.box;
        InDialog([&](QWidget*) {
            for (int i = c.count - 1; i >= 0; --i) {
                State expected = Now();
                c.expect(expected, i);
                Pick(combo, i);
                EXPECT_EQ(combo->ItemIndex(), i);
                EXPECT_EQ(combo->Text(), combo->Items().at(i));
                EXPECT_EQ(Now(), expected) << "item " << i;
            }

            // A state that no item of any table gives.
            P1Speed = P2Speed = ScoutDX = ScoutDY = 99;
            for (TImage* image : {frmMain->ShpBoll1, frmMain->ShpBoll2, AboutBox1->imgPreBoll1, AboutBox1->imgPreBoll2})
                ASSERT_TRUE(image->Picture()->LoadFromResourceName(QStringLiteral("SCOUT")));
            frmMain->ShpBoll1->SetTop(123);
            frmMain->ShpBoll2->SetTop(124);
            const State before = Now();

            combo->Box()->addItem(QStringLiteral("Beyond"));
            Pick(combo, c.count);
            EXPECT_EQ(combo->ItemIndex(), c.count);
            EXPECT_EQ(Now(), before) << "item beyond the table";

            Type(combo, QStringLiteral("zz"));
            EXPECT_EQ(combo->ItemIndex(), -1);
            EXPECT_EQ(combo->Text(), QStringLiteral("zz"));
            EXPECT_EQ(Now(), before) << "typed text";
        });
    }
}

TEST_F(Options, TypingAnItemsTextPicksIt)
{
    InDialog([](QWidget*) {
        Type(AboutBox1->ComboBox3, QStringLiteral("4"));
        EXPECT_EQ(P1Speed, 16);
        Type(AboutBox1->ComboBox1, QStringLiteral("Purple"));
        EXPECT_EQ(PictureShown(frmMain->ShpBoll1), "BOLL6");
        // Not quite an item: nothing more happens, and the text stays as typed.
        Type(AboutBox1->ComboBox1, QStringLiteral("purple"));
        EXPECT_EQ(PictureShown(frmMain->ShpBoll1), "BOLL6");
        EXPECT_EQ(AboutBox1->ComboBox1->Text(), QStringLiteral("purple"));
    });
}

TEST_F(Options, ColourRedrawnAtOnceWhilePaused)
{
    InDialog([](QWidget*) {
        const TfrmMain& m = *frmMain;
        auto field = [&m] { return m.SB->ClientWidget()->grab().toImage(); };
        auto panel = [] { return AboutBox1->Panel1->Widget()->grab().toImage(); };
        const QPoint ball1(m.ShpBoll1->Left(), m.ShpBoll1->Top());
        const QPoint ball2(m.ShpBoll2->Left(), m.ShpBoll2->Top());
        ASSERT_EQ(BallMismatches(field(), ball1, "BOLL1", clBlack), 0);

        Pick(AboutBox1->ComboBox1, 5);
        EXPECT_FALSE(m.Timer1->Enabled());
        EXPECT_FALSE(m.Timer3->Enabled());
        EXPECT_EQ(QPoint(m.ShpBoll1->Left(), m.ShpBoll1->Top()), ball1);
        EXPECT_EQ(BallMismatches(field(), ball1, "BOLL6", clBlack), 0);
        EXPECT_EQ(BallMismatches(panel(), QPoint(104, 59), "BOLL6", clBtnFace), 0);

        // Both players may wear the same colour.
        Pick(AboutBox1->ComboBox2, 5);
        EXPECT_EQ(BallMismatches(field(), ball1, "BOLL6", clBlack), 0);
        EXPECT_EQ(BallMismatches(field(), ball2, "BOLL6", clBlack), 0);
        EXPECT_EQ(BallMismatches(panel(), QPoint(248, 59), "BOLL6", clBtnFace), 0);
    });
}

// ---------------------------------------------------------------------------------
// Field size

TEST_F(Options, LargeAfterSmallGivesTheStartLayoutButRow408)
{
    State expected = Now();
    expected["ShpBoll1.Top"] = expected["ShpBoll2.Top"] = "408";
    InDialog([](QWidget*) {
        Pick(AboutBox1->ComboBox6, 0);
        Pick(AboutBox1->ComboBox6, 1);
    });
    EXPECT_EQ(Now(), expected);
}

// The size already in force is applied again, balls and all.
TEST_F(Options, SizeRunAgainMovesTheBalls)
{
    for (int index : {1, 0}) {
        SCOPED_TRACE(index);
        InDialog([index](QWidget*) {
            Pick(AboutBox1->ComboBox6, index);
            frmMain->ShpBoll1->SetTop(40);
            frmMain->ShpBoll2->SetTop(90);
            State expected = Now();
            ExpectFieldSize(expected, index);
            Pick(AboutBox1->ComboBox6, index);
            EXPECT_EQ(Now(), expected);
        });
    }
}

TEST_F(Options, NewGameAfterSmallStartsOnRow208)
{
    InDialog([](QWidget*) { Pick(AboutBox1->ComboBox6, 0); });
    frmMain->mnuGameLevel1Click(frmMain->mnuGameLevel1);
    EXPECT_EQ(frmMain->ShpBoll1->Top(), 208);
    EXPECT_EQ(frmMain->ShpBoll2->Top(), 208);
    EXPECT_EQ(frmMain->SB->Width(), 193);
    EXPECT_EQ(AboutBox1->ComboBox6->Text(), QStringLiteral("Small"));
}

// The main window stays where it is on the screen and still shows the whole field and
// every label, whichever size is chosen.
TEST_F(Options, MainWindowKeepsItsCornerAndShowsTheField)
{
    QWidget* window = frmMain->Widget();
    window->show();
    window->move(40, 30);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QPoint corner = window->pos();
    const QPoint clientCorner = frmMain->ClientWidget()->mapToGlobal(QPoint(0, 0));
    for (int index : {0, 1, 0}) {
        SCOPED_TRACE(index);
        InDialog([index](QWidget*) { Pick(AboutBox1->ComboBox6, index); });
        EXPECT_EQ(window->pos(), corner);
        EXPECT_EQ(frmMain->ClientWidget()->mapToGlobal(QPoint(0, 0)), clientCorner);
        const QRect client = frmMain->ClientWidget()->rect();
        EXPECT_TRUE(window->rect().contains(frmMain->ClientWidget()->geometry()));
        EXPECT_TRUE(client.contains(frmMain->SB->Widget()->geometry()));
        for (TLabel* label : {frmMain->lblPlayer1, frmMain->lblPlayer1pts, frmMain->lblPlayer2, frmMain->lblPlayer2pts,
                 frmMain->lblGameEnds1, frmMain->lblGameEnds2})
            EXPECT_TRUE(client.contains(label->Widget()->geometry())) << label->Caption().toStdString();
    }
}

} // namespace
