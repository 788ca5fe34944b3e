// SPDX-License-Identifier: MIT
// bench_handlers: what one movement tick and one Scout tick cost, each with the repaint
// that it causes and without it, and, as the reference of each, a plain Qt widget moving
// the same pictures, with and without repainting them, as deep in its window as the game's
// field. The
// main window is shown directly (its Show() would open the splash window modally first)
// and the game stays paused, so only the ticks called here run; each is called as its
// timer would call it.
#include "PlainField.h"
#include "Platform.h"
#include "forms/Program.h"
#include "forms/Unit1.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Counts the paint events of a field while a run lasts, and reports them per tick at its
// end: each measured tick is shown to repaint. Every run counts, so that the report's
// columns are the same whichever run comes first.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget* field, benchmark::State& state)
        : field_(field)
        , state_(state)
    {
        field_->installEventFilter(this);
    }
    ~PaintCounter() override
    {
        field_->removeEventFilter(this);
        state_.counters["field_paints_per_tick"] = double(paints_) / double(state_.iterations());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    QWidget* field_;
    benchmark::State& state_;
    long paints_ = 0;
};

void Tick(vcl::TTimer* timer) { timer->OnTimer(timer); }

// Deliver what the tick posted, as the event loop would next: among it the update
// request on which the window repaints what moved.
void Repaint() { QApplication::sendPostedEvents(); }

// Scores count up while a player's ball meets the Scout; keep them far below the limit
// so no end-of-match box opens.
void KeepScoresLow(benchmark::State& state)
{
    for (vcl::TLabel* score : {frmMain->lblPlayer1pts, frmMain->lblPlayer2pts}) {
        if (score->Caption().size() >= 2) {
            state.PauseTiming();
            score->SetCaption(QStringLiteral("0"));
            Repaint();
            state.ResumeTiming();
        }
    }
}

// One tick as its timer would deliver it, then the repaint it causes, measured whole.
void TickAndRepaint(benchmark::State& state, vcl::TTimer* timer)
{
    const PaintCounter counter(frmMain->SB->ClientWidget(), state);
    for (auto _ : state) {
        Tick(timer);
        Repaint();
        KeepScoresLow(state);
    }
}

// The reference: the same ticks, timed without their repaint, which still runs after
// each (untimed) so that dirty regions never pile up.
void TickAlone(benchmark::State& state, vcl::TTimer* timer)
{
    const PaintCounter counter(frmMain->SB->ClientWidget(), state);
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        Tick(timer);
        const auto to = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(to - from).count());
        Repaint();
        KeepScoresLow(state);
    }
}

void BM_Timer1Time(benchmark::State& state) { TickAndRepaint(state, frmMain->Timer1); }
void BM_Timer3Timer(benchmark::State& state) { TickAndRepaint(state, frmMain->Timer3); }
void BM_Timer1TimeAlone(benchmark::State& state) { TickAlone(state, frmMain->Timer1); }
void BM_Timer3TimerAlone(benchmark::State& state) { TickAlone(state, frmMain->Timer3); }

// The reference: a plain widget moving the same pictures a movement tick or a Scout tick moves, and repainting,
// in a window built as the game's.
void PlainStep(benchmark::State& state, int which)
{
    PlainWindow window;
    window.show();
    QApplication::processEvents();
    const PaintCounter counter(window.field, state);
    for (auto _ : state) {
        window.field->Step(which);
        Repaint();
    }
}

// The reference of a tick alone: the plain widget's step timed without its repaint, which runs after it untimed.
void PlainStepAlone(benchmark::State& state, int which)
{
    PlainWindow window;
    window.show();
    QApplication::processEvents();
    const PaintCounter counter(window.field, state);
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        window.field->Step(which);
        const auto to = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(to - from).count());
        Repaint();
    }
}

void BM_PlainPlayers(benchmark::State& state) { PlainStep(state, PlainField::kPlayers); }
void BM_PlainScout(benchmark::State& state) { PlainStep(state, PlainField::kScout); }
void BM_PlainPlayersAlone(benchmark::State& state) { PlainStepAlone(state, PlainField::kPlayers); }
void BM_PlainScoutAlone(benchmark::State& state) { PlainStepAlone(state, PlainField::kScout); }

BENCHMARK(BM_Timer1Time)->MinTime(1.0);
BENCHMARK(BM_Timer3Timer)->MinTime(1.0);
BENCHMARK(BM_PlainPlayers)->MinTime(1.0);
BENCHMARK(BM_PlainScout)->MinTime(1.0);
// Timed alone, a tick is a tenth of its repaint: a tenth of a second of ticks is as many
// iterations as a second of ticks with their repaints.
BENCHMARK(BM_Timer1TimeAlone)->UseManualTime()->MinTime(0.1);
BENCHMARK(BM_Timer3TimerAlone)->UseManualTime()->MinTime(0.1);
BENCHMARK(BM_PlainPlayersAlone)->UseManualTime()->MinTime(0.1);
BENCHMARK(BM_PlainScoutAlone)->UseManualTime()->MinTime(0.1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The game and the plain widget share the process and so its platform settings: the two differ only in what
    // they paint.
    bench::TalkToTheDisplayAsTheGame();
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    bench::LookAsTheGame();
    CreateProgram();
    frmMain->Widget()->show();
    // Both players on the move, as in a running game.
    P1Dir = 1;
    P2Dir = 3;
    QApplication::processEvents();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyProgram();
    return 0;
}
