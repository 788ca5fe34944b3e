// SPDX-License-Identifier: MIT
// The Options dialog over a game: "Totally screwed" and its timer, redraws while it is
// open, and what it keeps across opening, closing and a new game.
#include "options/unit/Kit.h"

#include <QApplication>
#include <QTimer>

#include <vector>

using namespace vcl;
using namespace options;

namespace {

// ---------------------------------------------------------------------------------
// Totally screwed

TEST_F(Options, TotallyScrewedOnKeepsStepsOffSetsFive)
{
    InDialog([](QWidget*) {
        Pick(AboutBox1->ComboBox5, 3);
        ASSERT_EQ(ScoutDX, 15);
        ScoutDX = -7;
        ScoutDY = 11;

        ClickCheckBox();
        EXPECT_TRUE(AboutBox1->CheckBox1->Checked());
        EXPECT_TRUE(frmMain->Timer2->Enabled());
        EXPECT_EQ(ScoutDX, -7);
        EXPECT_EQ(ScoutDY, 11);

        // Off by the space bar this time.
        QTest::keyClick(AboutBox1->CheckBox1->Widget(), Qt::Key_Space);
        EXPECT_FALSE(AboutBox1->CheckBox1->Checked());
        EXPECT_FALSE(frmMain->Timer2->Enabled());
        EXPECT_EQ(ScoutDX, 5);
        EXPECT_EQ(ScoutDY, 5);
        EXPECT_EQ(AboutBox1->ComboBox5->Text(), QStringLiteral("4"));
        EXPECT_EQ(AboutBox1->ComboBox5->ItemIndex(), 3);
    });
}

TEST_F(Options, OffAndOnAgainStartsAFreshInterval)
{
    const QTimer* timer = frmMain->Timer2->Timer();
    InDialog([timer](QWidget*) {
        ClickCheckBox();
        ASSERT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 2000);
        EXPECT_GT(timer->remainingTime(), 1700);
        ASSERT_TRUE(QTest::qWaitFor([timer] { return timer->remainingTime() < 1700; }, 5000));

        ClickCheckBox();
        EXPECT_FALSE(timer->isActive());
        ClickCheckBox();
        EXPECT_TRUE(timer->isActive());
        EXPECT_GT(timer->remainingTime(), 1700);
    });
}

TEST_F(Options, RedrawsGoOnWhileTheDialogIsOpen)
{
    std::vector<bool> openAtTick;
    QObject::connect(frmMain->Timer2->Timer(), &QTimer::timeout,
        [&openAtTick] { openAtTick.push_back(AboutBox1->Widget()->isVisible()); });
    bool tickedOpen = false;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { AboutBox1->OKButton->Click(); });
    WhenModalOpens([&](QWidget* dialog) {
        ClickCheckBox();
        // Quick ticks, so the test need not wait two seconds for each.
        frmMain->Timer2->SetInterval(20);
        ScoutDX = ScoutDY = 0;
        // The dialog's own loop delivers the ticks; OK once three have come.
        auto* watch = new QTimer(dialog);
        QObject::connect(watch, &QTimer::timeout, [&, watch] {
            if (openAtTick.size() < 3)
                return;
            tickedOpen = true;
            watch->stop();
            AboutBox1->OKButton->Click();
        });
        watch->start(5);
        giveUp.start(5000);
    });
    frmMain->mnuGameOptionsClick(frmMain->mnuGameOptions);
    EXPECT_TRUE(tickedOpen);
    ASSERT_GE(openAtTick.size(), 3u);
    EXPECT_TRUE(openAtTick[0] && openAtTick[1] && openAtTick[2]);
    EXPECT_FALSE(frmMain->Timer1->Enabled());
    EXPECT_GE(ScoutDX, 3);
    EXPECT_LE(ScoutDX, 22);
    EXPECT_GE(ScoutDY, 3);
    EXPECT_LE(ScoutDY, 22);
}

// ---------------------------------------------------------------------------------
// Opening and closing

TEST_F(Options, ControlsKeepTheirStateAcrossReopenAndNewGame)
{
    InDialog([](QWidget*) {
        Pick(AboutBox1->ComboBox1, 5);
        Pick(AboutBox1->ComboBox4, 3);
        Type(AboutBox1->ComboBox5, QStringLiteral("zz"));
        Pick(AboutBox1->ComboBox6, 0);
        ClickCheckBox();
    });
    frmMain->mnuGameLevel2Click(frmMain->mnuGameLevel2);
    InDialog([](QWidget*) {});
    InDialog([](QWidget*) {
        const TAboutBox1& d = *AboutBox1;
        EXPECT_EQ(d.ComboBox1->Text(), QStringLiteral("Purple"));
        EXPECT_EQ(d.ComboBox1->ItemIndex(), 5);
        EXPECT_EQ(d.ComboBox2->Text(), QStringLiteral("Red"));
        EXPECT_EQ(d.ComboBox3->Text(), QStringLiteral("2"));
        EXPECT_EQ(d.ComboBox4->Text(), QStringLiteral("4"));
        EXPECT_EQ(d.ComboBox5->Text(), QStringLiteral("zz"));
        EXPECT_EQ(d.ComboBox5->ItemIndex(), -1);
        EXPECT_EQ(d.ComboBox6->Text(), QStringLiteral("Small"));
        EXPECT_TRUE(d.CheckBox1->Checked());
        EXPECT_EQ(PictureShown(d.imgPreBoll1), "BOLL6");
    });
    // And what they show is in force.
    EXPECT_EQ(PictureShown(frmMain->ShpBoll1), "BOLL6");
    EXPECT_EQ(P2Speed, 16);
    EXPECT_EQ(frmMain->SB->Width(), 193);
    EXPECT_TRUE(frmMain->Timer2->Enabled());
}

struct Closer {
    const char* name;
    std::function<void(QWidget* dialog)> close;
};

TEST_F(Options, OkEnterAndCloseButtonKeepTheChanges)
{
    const Closer closers[] = {
        {"OK", [](QWidget*) { QTest::mouseClick(AboutBox1->OKButton->Widget(), Qt::LeftButton); }},
        // As the keyboard delivers it, once the dialog has the keyboard: on a busy machine it gets it late.
        {"Enter", [](QWidget* dialog) { PressKey(dialog, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }},
        {"close button", [](QWidget* dialog) { dialog->close(); }},
    };
    int colour = 2;
    for (const Closer& closer : closers) {
        SCOPED_TRACE(closer.name);
        bool answered = false;
        WhenModalOpens([&](QWidget* dialog) {
            Pick(AboutBox1->ComboBox1, colour);
            Pick(AboutBox1->ComboBox3, colour - 2);
            closer.close(dialog);
            // Each way answers the dialog at once; if it did not, OK ends the loop so that the test goes on.
            answered = AboutBox1->ModalResult() != mrNone;
            if (!answered)
                AboutBox1->OKButton->Click();
        });
        frmMain->mnuGameOptionsClick(frmMain->mnuGameOptions);
        EXPECT_TRUE(answered);
        EXPECT_FALSE(AboutBox1->Widget()->isVisible());
        EXPECT_EQ(PictureShown(frmMain->ShpBoll1), kBalls[colour]);
        const int steps[] = {2, 4, 8};
        EXPECT_EQ(P1Speed, steps[colour - 2]);
        ++colour;
    }
}

} // namespace
