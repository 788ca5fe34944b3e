// SPDX-License-Identifier: MIT
// The program's life under the robustness run (its start, its end by Game > Exit, a fresh start), the
// watcher of the whole application, and the test itself.
#include "program/random/Robustness.h"

#include <QMenu>

namespace robustness {

// The base set-up comes first because HookMenus needs frmMain; the filter is in place before
// StartProgram, so it sees the splash window's Show event.
void Robustness::SetUp()
{
    ProgramTest::SetUp();
    std::cout << "[ seed     ] BLOBRUSH_ROBUSTNESS_SEED=" << seed_ << " BLOBRUSH_ROBUSTNESS_EVENTS=" << record_.Length()
              << std::endl;
    RecordProperty("seed", std::to_string(seed_));
    qApp->installEventFilter(&watcher_);
    desktop_.OpenOtherProgram();
    HookMenus();
}

void Robustness::TearDown()
{
    qApp->removeEventFilter(&watcher_);
    desktop_.CloseOtherProgram();
    ProgramTest::TearDown();
}

void Robustness::HookMenus()
{
    // Exit only counts itself and raises the ended flag; the test's loop sees the flag and calls
    // Restart, so the process goes on.
    frmMain->mnuGameExit->OnClick = [this](TObject*) {
        ++tally_.exits;
        record_.SetEnded(true);
    };
    judge_.Watch();
}

void Robustness::StartProgram()
{
    ++tally_.runs;
    desktop_.SetAway(false);
    // Shown as at start: the splash first, played in like any modal window.
    frmMain->Show();
    desktop_.Settle();
    if (!record_.Halted() && !frmMain->Widget()->isVisible())
        record_.Fail("the main window did not show after the splash window");
}

// The base tear-down and set-up replace the program within the same test, so the menus must be
// hooked again; the ended flag is lowered before the new splash is played.
void Robustness::Restart()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        record_.Fail("the program ended with the " + Describe(modal) + " still open");
    ProgramTest::TearDown();
    ProgramTest::SetUp();
    HookMenus();
    record_.SetEnded(false);
    invariants_.Restart();
    StartProgram();
}

bool Watcher::eventFilter(QObject* target, QEvent* event)
{
    // Returning true swallows the event: a menu's own timers and the three game timers would
    // otherwise act at real speed and spoil the replay of a seed.
    if (event->type() == QEvent::Timer) {
        if (qobject_cast<QMenu*>(target))
            return true;
        // The filter stays installed throughout Restart, when there may be no main form.
        if (frmMain)
            for (const TTimer* timer : {frmMain->Timer1, frmMain->Timer2, frmMain->Timer3})
                if (target == timer->Timer())
                    return true;
    } else if (event->type() == QEvent::Show && target->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(target);
        if (widget->isWindow() && widget->isModal())
            sessions_.Shown(widget);
    }
    return false;
}

TEST_F(Robustness, InvariantsHoldUnderRandomEvents)
{
    StartProgram();
    ASSERT_EQ(record_.Failure(), "");
    ASSERT_TRUE(frmMain->Widget()->isVisible());
    ASSERT_EQ(invariants_.Broken(), "");

    while (record_.Events() < record_.Length() && record_.Failure().empty()) {
        // An ended program is replaced before anything else; a checkpoint that is due waits, while
        // steps go on, until the program is at rest.
        if (record_.Ended())
            Restart();
        else if (checkpoint_.Due() && Checkpoint::AtRest())
            checkpoint_.Try();
        else
            player_.Step();
    }

    tally_.Print(record_.Events(), judge_);
    EXPECT_EQ(record_.Failure(), "") << "replay with BLOBRUSH_ROBUSTNESS_SEED=" << seed_;
}

} // namespace robustness
