// SPDX-License-Identifier: MIT
// The program's life under the robustness run (its start, its end by Game > Exit, a fresh start), the
// timers' ticks, what a shown modal window and an ended match leave, and the test itself.
#include "program/random/Robustness.h"

namespace robustness {

void Robustness::SetUp()
{
    ProgramTest::SetUp();
    seed_ = Seed();
    limit_ = EventCount();
    rng_.seed(seed_);
    std::cout << "[ seed     ] BLOBRUSH_ROBUSTNESS_SEED=" << seed_ << " BLOBRUSH_ROBUSTNESS_EVENTS=" << limit_
              << std::endl;
    RecordProperty("seed", std::to_string(seed_));
    watcher_ = std::make_unique<Watcher>(this);
    qApp->installEventFilter(watcher_.get());
    // Another program's window, for the game to lose the focus to.
    elsewhere_ = std::make_unique<QWidget>();
    elsewhere_->setWindowTitle(QStringLiteral("another program"));
    elsewhere_->setGeometry(0, 0, 120, 80);
    HookMenus();
}

void Robustness::TearDown()
{
    qApp->removeEventFilter(watcher_.get());
    elsewhere_.reset();
    ProgramTest::TearDown();
}

void Robustness::Fail(const std::string& why)
{
    if (!failure_.empty())
        return;
    std::ostringstream report;
    report << "after event " << events_ << " (" << recent_.back() << "): " << why << "; the events before it:";
    for (std::size_t i = 0; i + 1 < recent_.size(); ++i)
        report << " " << recent_[i] << ";";
    failure_ = report.str();
}

// Game, Exit ends the program at once. The fixture's stand-in for that end is an
// exception, which must not cross Qt's own event delivery; so here the item notes
// the end, and the run starts the program afresh once the click or key is through.
void Robustness::HookMenus()
{
    frmMain->mnuGameExit->OnClick = [this](TObject*) {
        ++exits_;
        ended_ = true;
    };
    for (TMenuItem* item : {frmMain->mnuGameLevel1, frmMain->mnuGameLevel2, frmMain->mnuGameLevel3})
        QObject::connect(item->Action(), &QAction::triggered, [this] { ++newGames_; });
    QObject::connect(frmMain->mnuGame->Menu(), &QMenu::aboutToShow, [this] { ++gameMenuOpenings_; });
}

void Robustness::StartProgram()
{
    ++runs_;
    away_ = false;
    // Shown as at start: the splash first, played in like any modal window.
    frmMain->Show();
    Settle();
    if (!ended_ && failure_.empty() && !frmMain->Widget()->isVisible())
        Fail("the main window did not show after the splash window");
}

void Robustness::Restart()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        Fail("the program ended with the " + Describe(modal) + " still open");
    ProgramTest::TearDown();
    ProgramTest::SetUp();
    HookMenus();
    ended_ = false;
    scoutTicksOutside_ = 0;
    StartProgram();
}

void Robustness::Tick(TTimer* timer, const char* what)
{
    if (!timer->Enabled())
        return;
    if (timer != frmMain->Timer3) {
        timer->OnTimer(timer);
        Done(what);
        return;
    }
    const int endsBefore = matchEnds_;
    const bool aboutOpen = IsOpen(AboutBox->Widget());
    const bool menuOpen = qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
    try {
        timer->OnTimer(timer);
    } catch (const ProgramEnded&) {
        // No: the program ends within the tick.
        ended_ = true;
        ++endsByNo_;
    }
    ++scoutTicks_;
    if (!ended_) {
        scoutTicksOutside_ = ScoutInside() ? 0 : scoutTicksOutside_ + 1;
        // A score that reaches the limit ends the match within its own tick.
        for (const TLabel* score : {frmMain->lblPlayer1pts, frmMain->lblPlayer2pts})
            if (score->Caption().toInt() >= Limit())
                Fail("a score at the limit outlived its Scout tick: " + score->Caption().toStdString());
        if (matchEnds_ != endsBefore) {
            ++playedOn_;
            endsWithMenuOpen_ += menuOpen;
            AfterMatchEnd(aboutOpen);
            // The tick returns to the event loop, which delivers what closing the box left
            // waiting, the keyboard handed back among it, before any key that comes after.
            Settle();
        }
    }
    Done(what);
}

// Yes, or the box closed from its title bar: a fresh board, paused, and an About box
// that was open stays open and modal for the players to close.
void Robustness::AfterMatchEnd(bool aboutOpen)
{
    const TfrmMain& m = *frmMain;
    if (m.lblPlayer1pts->Caption() != QStringLiteral("0") || m.lblPlayer2pts->Caption() != QStringLiteral("0"))
        Fail("the board was not reset after the end-of-match box");
    if (m.Timer1->Enabled())
        Fail("the game runs on after the end-of-match box");
    if (aboutOpen) {
        ++endsInAbout_;
        if (!IsOpen(AboutBox->Widget()) || QApplication::activeModalWidget() != AboutBox->Widget())
            Fail("the About box did not stay open and modal after the end-of-match box above it");
    }
}

void Robustness::AnyTick()
{
    switch (Below(5)) {
    case 0: Tick(frmMain->Timer2, "Timer2 tick"); break;
    case 1:
    case 2: Tick(frmMain->Timer1, "Timer1 tick"); break;
    default: Tick(frmMain->Timer3, "Timer3 tick"); break;
    }
}

// A modal window has been shown: it may open only above the windows that can hold it,
// and it is played in from inside its loop.
void Robustness::ModalShown(QWidget* window)
{
    away_ = false;
    const Kind kind = KindOf(window);
    if (kind == Kind::ErrorBox || kind == Kind::Unknown) {
        std::string text;
        if (auto* box = qobject_cast<QMessageBox*>(window))
            text = ": \"" + box->text().toStdString() + "\"";
        Fail("the " + Describe(window) + " opened" + text);
    }
    if (!sessions_.empty()) {
        QWidget* below = sessions_.back();
        if (below && !(kind == Kind::Confirm && KindOf(below) == Kind::About))
            Fail(std::string("the ") + NameOf(kind) + " opened while the " + NameOf(KindOf(below)) + " was open");
    }
    QMetaObject::invokeMethod(
        qApp, [this, shown = QPointer<QWidget>(window)] { Session(shown); }, Qt::QueuedConnection);
}

bool Watcher::eventFilter(QObject* target, QEvent* event)
{
    if (event->type() == QEvent::Timer && frmMain) {
        for (const TTimer* timer : {frmMain->Timer1, frmMain->Timer2, frmMain->Timer3})
            if (target == timer->Timer())
                return true;
    } else if (event->type() == QEvent::Show && target->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(target);
        if (widget->isWindow() && widget->isModal())
            run_->ModalShown(widget);
    }
    return false;
}

TEST_F(Robustness, InvariantsHoldUnderRandomEvents)
{
    StartProgram();
    ASSERT_EQ(failure_, "");
    ASSERT_TRUE(frmMain->Widget()->isVisible());
    ASSERT_EQ(Broken(), "");

    while (events_ < limit_ && failure_.empty()) {
        if (ended_)
            Restart();
        else if ((checkpointDue_ || events_ - lastCheckpoint_ >= kCheckpointEvery) && AtRest())
            Checkpoint();
        else
            Step();
    }

    std::cout << "[ events   ] " << events_ << ", " << scoutTicks_ << " of them Scout ticks; " << matchEnds_
              << " matches ended (" << playedOn_ << " played on, " << closedBox_ << " of them by the title bar, "
              << endsByNo_ << " No; " << endsInAbout_ << " behind the About box, " << endsWithMenuOpen_
              << " with the Help menu open); " << splashSessions_ << " splash, " << optionsSessions_ << " Options and "
              << aboutSessions_ << " About sessions; " << menusByKeys_ << " menus by keys, " << menusByMouse_
              << " by mouse; " << focusChanges_ << " focus changes; " << checkpoints_ << " checkpoints; " << runs_
              << " program runs (" << exits_ << " Exit); " << newGames_ << " new games" << std::endl;
    std::cout << "[ keys     ] judged by who held the keyboard:";
    for (Holder holder : {Holder::MainWindow, Holder::Menu, Holder::List, Holder::Modal, Holder::Elsewhere})
        std::cout << " " << keysJudged_[int(holder)] << " to " << NameOf(holder) << ";";
    std::cout << std::endl;
    EXPECT_EQ(failure_, "") << "replay with BLOBRUSH_ROBUSTNESS_SEED=" << seed_;
}

} // namespace robustness
