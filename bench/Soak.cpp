// SPDX-License-Identifier: MIT
// bench_soak: a long game of the real program on the X server in DISPLAY, measured from
// the first minute to the last. It starts PROGRAM with the soak counter library preloaded
// (SoakCounter.cpp, which counts the Scout's steps as the game makes them), answers the
// splash with Return, opens Game > Options with Alt+G and o, tabs past the six combo boxes
// to the "Totally screwed" check box, ticks it with space and closes the dialog with
// Return, then starts the game with p. For MINUTES it samples the process's resident
// memory (VmRSS) and the Scout's step count every second; whenever a match ends it
// answers the "Confirm" box with Return (Yes) and presses p to play on, leaving the time
// the game stood paused out of the tick rate. It prints, as key=value lines, resident
// memory and Scout ticks per second over the first and the last minute (the first and
// last half when the soak is shorter than two minutes), and memory over the minute after
// the first match beside the last, which leaves out what the first "Confirm" box loads
// once. The keys are sent to the windows with XSendEvent, as bench_launch sends them.
// Beside the figures it prints the load average at the end of each of the two minutes,
// the median resident memory of every whole minute, and for each match its end (seconds
// into the soak) with the memory before the Confirm box and after play resumed.
// Usage: bench_soak MINUTES COUNTER_LIBRARY PROGRAM [ARGS...]
#include "SoakCounters.h"

#include "SoakRecord.h"
#include "SoakWatch.h"
#include "XDriver.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

double bench::Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

namespace {

using bench::Now;
using bench::Watch;

using bench::PidOf;
using bench::PressKey;
using bench::StatusKib;

double FromNs(std::int64_t ns) { return double(ns) * 1e-9; }

void Sleep(double seconds) { usleep(useconds_t(seconds * 1e6)); }

int Fail(pid_t pid, const char* why)
{
    std::fprintf(stderr, "bench_soak: %s\n", why);
    if (pid > 0) {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || std::atof(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: bench_soak MINUTES COUNTER_LIBRARY PROGRAM [ARGS...]\n");
        return 2;
    }
    const double total = std::atof(argv[1]) * 60;
    const double window = std::min(60.0, total / 2);
    const char* library = argv[2];
    char** command = argv + 3;

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return Fail(0, "no X display");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    // The page the counter library writes into.
    char path[] = "/tmp/blobrush-soak-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || ftruncate(fd, sizeof(SoakCounters)) != 0)
        return Fail(0, "cannot make the counter page");
    void* mapped = mmap(nullptr, sizeof(SoakCounters), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED)
        return Fail(0, "cannot map the counter page");
    auto* page = static_cast<SoakCounters*>(mapped);
    auto steps = [page] { return page->steps.load(std::memory_order_acquire); };

    const pid_t pid = fork();
    if (pid == 0) {
        setenv("LD_PRELOAD", library, 1);
        setenv("BLOBRUSH_SOAK_COUNTER", path, 1);
        execvp(command[0], command);
        std::_Exit(127);
    }
    Watch watch(display, pid);
    struct Unlink {
        const char* path;
        ~Unlink() { unlink(path); }
    } unlinkPage{path};

    // Splash, main window, Game > Options, "Totally screwed", p.
    const Window splash = watch.NextMap(30);
    if (splash == None)
        return Fail(pid, "the program showed no window");
    Sleep(0.3);
    PressKey(display, splash, XK_Return);
    const Window game = watch.NextMap(10);
    if (game == None)
        return Fail(pid, "no main window after Return on the splash");
    Sleep(0.5);
    PressKey(display, game, XK_g, Mod1Mask);
    const double menuDeadline = Now() + 5;
    while (watch.popups.empty() && Now() < menuDeadline)
        watch.Pump(0.01);
    if (watch.popups.empty())
        return Fail(pid, "Alt+G opened no menu");
    Sleep(0.3);
    PressKey(display, watch.popups.back(), XK_o);
    const Window options = watch.NextMap(5);
    if (options == None)
        return Fail(pid, "o in the Game menu opened no Options dialog");
    Sleep(0.5);
    for (int i = 0; i < 6; ++i) {
        PressKey(display, options, XK_Tab);
        Sleep(0.05);
    }
    PressKey(display, options, XK_space);
    Sleep(0.1);
    PressKey(display, options, XK_Return);
    if (!watch.AwaitUnmap(options, 5))
        return Fail(pid, "Return did not close the Options dialog");
    Sleep(0.3);

    // p starts the game; `resume` presses it until the Scout moves.
    auto resume = [&](double seconds) {
        const std::uint64_t before = steps();
        const double deadline = Now() + seconds;
        while (Now() < deadline) {
            PressKey(display, game, XK_p);
            const double retry = std::min(deadline, Now() + 2);
            while (Now() < retry) {
                if (steps() > before)
                    return true;
                Sleep(0.002);
            }
        }
        return false;
    };
    const std::uint64_t stepsBefore = steps();
    if (!resume(6))
        return Fail(pid, "p did not start the game");
    if (steps() - stepsBefore > 100)
        return Fail(pid, "the game ran before p");

    bench::SoakRecord record;
    std::vector<bench::Sample>& samples = record.samples;
    char note[96];
    record.start = Now();
    const double start = record.start;
    double next = start;
    for (;;) {
        const double now = Now();
        if (now >= next) {
            samples.push_back({now, steps(), StatusKib(pid, "VmRSS"), bench::LoadAverage()});
            if (now - start >= total)
                break;
            next = start + double(samples.size());
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return Fail(0, "the program ended during the soak");
        watch.Pump(std::max(0.0, std::min(0.05, next - Now())));
        if (watch.maps.empty())
            continue;

        // A match has ended: the "Confirm" box. The game stopped at its last step.
        const Window box = watch.maps.front();
        watch.maps.pop_front();
        ++record.matches;
        const double endedAt = Now() - start;
        const long rssBefore = StatusKib(pid, "VmRSS");
        const std::uint64_t stepsAtEnd = steps();
        bench::Pause pause{FromNs(page->lastNs.load()), 0, 0};
        Sleep(0.2);
        PressKey(display, box, XK_Return);
        if (!watch.AwaitUnmap(box, 5))
            return Fail(pid, "Return did not close the Confirm box");
        // Yes puts the board back, the Scout at its start, which the counter sees as a move.
        Sleep(0.3);
        const std::int64_t boardNs = page->lastNs.load();
        const std::uint64_t stepsPaused = steps() - stepsAtEnd;
        if (!resume(6))
            return Fail(pid, "p did not resume the game after a match");
        pause.to = page->gapFromNs.load() == boardNs ? FromNs(page->gapToNs.load()) : Now();
        pause.steps = stepsPaused + 1;
        record.pauses.push_back(pause);
        if (record.firstResumed < 0)
            record.firstResumed = Now();
        std::snprintf(note, sizeof note, "%s%.0f:%ld>%ld", record.matchNotes.empty() ? "" : " ", endedAt, rssBefore,
            StatusKib(pid, "VmRSS"));
        record.matchNotes += note;
    }
    const long peakKib = StatusKib(pid, "VmHWM");
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(display);

    return bench::Report(record, window, page->speedChanges.load(), peakKib);
}
