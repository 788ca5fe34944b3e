// SPDX-License-Identifier: MIT
// bench_game: the game under its real event loop. The program is made by CreateProgram()
// and started by the application as at launch; the splash is answered with Enter once it
// is on the screen, the 1000-point game chosen from its menu item and p pressed, as
// players would. It records
// every Timer1 and Timer3 tick and the process's CPU time while running, then while
// paused, and the X server's over the same windows when BLOBRUSH_BENCH_SERVER_PID names
// it. With --bare it measures a lone 10 ms precise timer instead, the yardstick of the
// ticks; with --plain a plain Qt widget moving the same pictures on two such timers, in a
// window built as the game's, the yardstick of the CPU. Every mode runs with the game's
// platform settings (Platform.h). Prints key=value lines.
// Usage: bench_game [--bare|--plain] SECONDS
#include "PlainField.h"
#include "Platform.h"
#include "ProcessCpu.h"
#include "forms/Program.h"
#include "forms/Unit1.h"
#include "forms/Unit4.h"
#include "util/When.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double WallSeconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// Ticks seen inside one measuring window.
class TickLog {
public:
    void Tick()
    {
        if (recording_)
            times_.push_back(WallSeconds());
    }
    void Start()
    {
        times_.clear();
        recording_ = true;
        from_ = WallSeconds();
    }
    void Stop()
    {
        recording_ = false;
        to_ = WallSeconds();
    }

    // Ticks per second over the window as it really lasted (a long single-shot timer
    // may fire a little late), and the spread of the gaps between ticks.
    void Print(const char* name) const
    {
        std::vector<double> gaps;
        for (std::size_t i = 1; i < times_.size(); ++i)
            gaps.push_back((times_[i] - times_[i - 1]) * 1000.0);
        std::sort(gaps.begin(), gaps.end());
        auto at = [&](double q) {
            if (gaps.empty())
                return 0.0;
            const auto rank = std::size_t(q * double(gaps.size()) + 0.999999);
            return gaps[std::min(gaps.size(), std::max<std::size_t>(rank, 1)) - 1];
        };
        std::printf("%s_rate=%.2f\n", name, double(times_.size()) / (to_ - from_));
        std::printf("%s_median_ms=%.3f\n", name, at(0.5));
        std::printf("%s_p99_ms=%.3f\n", name, at(0.99));
        std::printf("%s_max_ms=%.3f\n", name, gaps.empty() ? 0.0 : gaps.back());
    }

private:
    std::vector<double> times_;
    bool recording_ = false;
    double from_ = 0;
    double to_ = 0;
};

// A key as the keyboard delivers it: to the widget that holds the focus, or the window.
void Press(QWidget* window, int key, const QString& text)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// A measuring window: when it began, and the processor time then of this process and of the X server.
struct Window {
    double wall = 0;
    double cpu = 0;
    double server = -1;
};

// The X server's processor time, -1 where there is none to measure.
double ServerCpuSeconds()
{
    const pid_t server = bench::ServerPid();
    return server > 0 ? bench::CpuSeconds(server) : -1;
}

Window Begin() { return {WallSeconds(), bench::CpuSeconds(), ServerCpuSeconds()}; }

// The percent of one core that this process, the X server and the two together used since a window began.
struct Cpu {
    double program = 0;
    double server = -1;
};

Cpu CpuSince(const Window& from)
{
    const double wall = WallSeconds() - from.wall;
    const double server = from.server < 0 ? -1 : ServerCpuSeconds();
    return {100.0 * (bench::CpuSeconds() - from.cpu) / wall, server < 0 ? -1 : 100.0 * (server - from.server) / wall};
}

// NAME_cpu_pct, and where the X server was measured NAME_server_cpu_pct and NAME_sum_cpu_pct.
void Print(const char* name, const Cpu& cpu)
{
    std::printf("%s_cpu_pct=%.3f\n", name, cpu.program);
    if (cpu.server >= 0) {
        std::printf("%s_server_cpu_pct=%.3f\n", name, cpu.server);
        std::printf("%s_sum_cpu_pct=%.3f\n", name, cpu.program + cpu.server);
    }
}

int Bare(double seconds)
{
    TickLog log;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&log] { log.Tick(); });
    timer.start();
    Window window;
    QTimer::singleShot(1000, [&] {
        log.Start();
        window = Begin();
        QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, [&] {
            log.Stop();
            const Cpu cpu = CpuSince(window);
            log.Print("bare");
            Print("bare", cpu);
            QCoreApplication::quit();
        });
    });
    return QApplication::exec();
}

int Plain(double seconds)
{
    PlainWindow plain;
    plain.show();
    PlainField& field = *plain.field;
    QTimer movement;
    QTimer scout;
    for (auto [timer, which] : {std::pair{&movement, PlainField::kPlayers}, std::pair{&scout, PlainField::kScout}}) {
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, &field, [&field, which = which] { field.Step(which); });
        timer->start();
    }
    Window window;
    QTimer::singleShot(1000, [&] {
        window = Begin();
        QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, [&] {
            Print("plain", CpuSince(window));
            QCoreApplication::quit();
        });
    });
    return QApplication::exec();
}

int Game(double seconds)
{
    CreateProgram();
    TickLog movement;
    TickLog scout;
    for (auto [timer, log] : {std::pair{frmMain->Timer1, &movement}, std::pair{frmMain->Timer3, &scout}}) {
        timer->OnTimer = [log = log, handler = timer->OnTimer](vcl::TObject* Sender) {
            log->Tick();
            handler(Sender);
        };
    }

    bool ranThroughout = true;
    Window running;
    Window paused;
    Cpu runningCpu;
    // The splash is answered once it is on the screen, and a little later, as a player can: a window hidden the
    // moment it shows never settles, and the form library goes on placing it for half a minute.
    When(
        [] {
            QWidget* splash = AboutBox2->Widget();
            return splash->isVisible() && QApplication::activeModalWidget() == splash && splash->windowHandle()
                && splash->windowHandle()->isExposed();
        },
        [&] {
            QTimer::singleShot(300, [] { Press(AboutBox2->Widget(), Qt::Key_Return, QStringLiteral("\r")); });
            When([] { return frmMain->Widget()->isVisible(); },
                [&] {
                    // A long match, so that no end-of-match box stops the game while measuring.
                    frmMain->mnuGameLevel3->Action()->trigger();
                    Press(frmMain->Widget(), Qt::Key_P, QStringLiteral("p"));
                    QTimer::singleShot(1000, [&] {
                        movement.Start();
                        scout.Start();
                        running = Begin();
                        QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, [&] {
                            movement.Stop();
                            scout.Stop();
                            runningCpu = CpuSince(running);
                            ranThroughout = frmMain->Timer1->Enabled() && frmMain->Timer3->Enabled();
                            Press(frmMain->Widget(), Qt::Key_P, QStringLiteral("p"));
                            QTimer::singleShot(500, [&] {
                                paused = Begin();
                                QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, [&] {
                                    const Cpu pausedCpu = CpuSince(paused);
                                    movement.Print("timer1");
                                    scout.Print("timer3");
                                    std::printf("ran_throughout=%d\n", ranThroughout ? 1 : 0);
                                    std::printf("paused_after=%d\n", frmMain->Timer1->Enabled() ? 0 : 1);
                                    Print("running", runningCpu);
                                    Print("paused", pausedCpu);
                                    vcl::Application->Terminate();
                                });
                            });
                        });
                    });
                });
        });
    const int result = vcl::Application->Run();
    DestroyProgram();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 3 ? argv[1] : "";
    const double seconds = argc >= 2 ? std::atof(argv[argc - 1]) : 0;
    if (seconds <= 0 || argc > 3 || (argc == 3 && mode != "--bare" && mode != "--plain")) {
        std::fprintf(stderr, "usage: bench_game [--bare|--plain] SECONDS\n");
        return 2;
    }
    bench::TalkToTheDisplayAsTheGame();
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    bench::LookAsTheGame();
    return mode == "--bare" ? Bare(seconds) : mode == "--plain" ? Plain(seconds) : Game(seconds);
}
