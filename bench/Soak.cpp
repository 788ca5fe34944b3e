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

#include "XDriver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using bench::PidOf;
using bench::PressKey;
using bench::StatusKib;

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double FromNs(std::int64_t ns) { return double(ns) * 1e-9; }

void Sleep(double seconds) { usleep(useconds_t(seconds * 1e6)); }

// The program's top-level windows as the X server maps and unmaps them: dialogs and
// boxes (`maps`), menus (`popups`, override-redirect) and windows gone (`unmaps`).
class Watch {
public:
    Watch(Display* display, pid_t pid)
        : display_(display)
        , pid_(pid)
    {
    }

    // Reads what the server has sent, waiting at most `seconds` for the first of it.
    void Pump(double seconds)
    {
        if (!XPending(display_)) {
            const int fd = ConnectionNumber(display_);
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(fd, &fds);
            timeval wait{long(seconds), long((seconds - double(long(seconds))) * 1e6)};
            select(fd + 1, &fds, nullptr, nullptr, &wait);
        }
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == MapNotify && PidOf(display_, event.xmap.window) == pid_)
                (event.xmap.override_redirect ? popups : maps).push_back(event.xmap.window);
            else if (event.type == UnmapNotify)
                unmaps.push_back(event.xunmap.window);
        }
    }

    // The next dialog or box to be mapped, or None after `seconds`.
    Window NextMap(double seconds)
    {
        const double deadline = Now() + seconds;
        while (maps.empty() && Now() < deadline)
            Pump(0.002);
        if (maps.empty())
            return None;
        const Window window = maps.front();
        maps.pop_front();
        return window;
    }

    bool AwaitUnmap(Window window, double seconds)
    {
        const double deadline = Now() + seconds;
        for (;;) {
            const auto found = std::find(unmaps.begin(), unmaps.end(), window);
            if (found != unmaps.end()) {
                unmaps.erase(found);
                return true;
            }
            if (Now() >= deadline)
                return false;
            Pump(0.002);
        }
    }

    std::deque<Window> maps;
    std::deque<Window> popups;
    std::deque<Window> unmaps;

private:
    Display* display_;
    pid_t pid_;
};

struct Sample {
    double time;
    std::uint64_t steps;
    long rssKib;
    double load; // the machine's one-minute load average
};

double LoadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    double load = -1;
    loadavg >> load;
    return load;
}

// A stretch in which the game stood paused at a match's end: from the last step before
// the "Confirm" box to the first step after p. `steps` counts the moves inside it that
// were no tick (the new board putting the Scout back at its start) and the first step
// after it, which stands for the pause.
struct Pause {
    double from;
    double to;
    std::uint64_t steps;
};

double Median(std::vector<long> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? double(values[n / 2]) : (double(values[n / 2 - 1]) + double(values[n / 2])) / 2;
}

struct Stretch {
    double rssKib = 0; // median of the samples
    double rate = 0; // Scout ticks per second of running game
    double seconds = 0; // of running game
};

// The samples from index `first` to `last` (inclusive), the pauses left out.
Stretch Measure(
    const std::vector<Sample>& samples, std::size_t first, std::size_t last, const std::vector<Pause>& pauses)
{
    const double from = samples[first].time;
    const double to = samples[last].time;
    double paused = 0;
    double steps = double(samples[last].steps - samples[first].steps);
    for (const Pause& pause : pauses) {
        paused += std::max(0.0, std::min(to, pause.to) - std::max(from, pause.from));
        if (pause.to > from && pause.to <= to)
            steps -= double(pause.steps);
    }
    std::vector<long> rss;
    for (std::size_t i = first; i <= last; ++i)
        rss.push_back(samples[i].rssKib);
    Stretch stretch;
    stretch.rssKib = Median(rss);
    stretch.seconds = to - from - paused;
    stretch.rate = stretch.seconds > 0 ? steps / stretch.seconds : 0;
    return stretch;
}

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

    std::vector<Sample> samples;
    std::vector<Pause> pauses;
    int matches = 0;
    std::string matchNotes; // per match: seconds into the soak, VmRSS before the box > after p
    double firstResumed = -1; // when play went on after the first match
    char note[96];
    const double start = Now();
    double next = start;
    for (;;) {
        const double now = Now();
        if (now >= next) {
            samples.push_back({now, steps(), StatusKib(pid, "VmRSS"), LoadAverage()});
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
        ++matches;
        const double endedAt = Now() - start;
        const long rssBefore = StatusKib(pid, "VmRSS");
        const std::uint64_t stepsAtEnd = steps();
        Pause pause{FromNs(page->lastNs.load()), 0, 0};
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
        pauses.push_back(pause);
        if (firstResumed < 0)
            firstResumed = Now();
        std::snprintf(note, sizeof note, "%s%.0f:%ld>%ld", matchNotes.empty() ? "" : " ", endedAt, rssBefore,
            StatusKib(pid, "VmRSS"));
        matchNotes += note;
    }
    const double end = samples.back().time;
    const long peakKib = StatusKib(pid, "VmHWM");
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(display);

    std::size_t firstEnd = 0;
    while (firstEnd + 1 < samples.size() && samples[firstEnd].time < start + window)
        ++firstEnd;
    std::size_t lastBegin = samples.size() - 1;
    while (lastBegin > 0 && samples[lastBegin].time > end - window)
        --lastBegin;
    const Stretch first = Measure(samples, 0, firstEnd, pauses);
    const Stretch last = Measure(samples, lastBegin, samples.size() - 1, pauses);
    // The first "Confirm" box loads what nothing before it used (the dialog's code, the
    // icon theme and its question icon): a step up once, not growth over play. So memory
    // is also measured from the minute after the first match, when every part of the game
    // has run once, provided that minute ends before the last one begins.
    std::size_t settledBegin = 0;
    while (firstResumed >= 0 && settledBegin + 1 < samples.size() && samples[settledBegin].time < firstResumed)
        ++settledBegin;
    std::size_t settledEnd = settledBegin;
    while (settledEnd + 1 < samples.size() && samples[settledEnd].time < samples[settledBegin].time + window)
        ++settledEnd;
    const bool settles = firstResumed >= 0 && settledEnd <= lastBegin;
    const Stretch settled = settles ? Measure(samples, settledBegin, settledEnd, pauses) : first;

    // "Totally screwed" redraws the Scout's speed every 2 s; without it the speed never
    // changes. A third of the redraws seen is proof enough.
    const std::uint64_t changes = page->speedChanges.load();
    const bool screwed = double(changes) >= (end - start) / 2 / 3;
    std::printf("soak_seconds=%.1f\n", end - start);
    std::printf("window_seconds=%.1f\n", window);
    std::printf("matches=%d\n", matches);
    std::printf("scout_ticks=%llu\n", static_cast<unsigned long long>(samples.back().steps - samples.front().steps));
    std::printf("speed_changes=%llu\n", static_cast<unsigned long long>(changes));
    std::printf("screwed=%d\n", screwed ? 1 : 0);
    std::printf("peak_rss_kib=%ld\n", peakKib);
    if (!screwed)
        return Fail(0, "the Scout's speed did not change every 2 s: \"Totally screwed\" was not on");
    std::printf("rss_first_kib=%.0f\n", first.rssKib);
    std::printf("rss_last_kib=%.0f\n", last.rssKib);
    std::printf("rss_growth_kib=%.0f\n", last.rssKib - first.rssKib);
    std::printf("rss_settled_from_s=%.0f\n", samples[settles ? settledBegin : 0].time - start);
    std::printf("rss_settled_kib=%.0f\n", settled.rssKib);
    std::printf("rss_settled_growth_kib=%.0f\n", last.rssKib - settled.rssKib);
    std::printf("tick_rate_first=%.3f\n", first.rate);
    std::printf("tick_rate_last=%.3f\n", last.rate);
    std::printf("tick_rate_change_pct=%.3f\n", first.rate > 0 ? 100.0 * (last.rate / first.rate - 1) : 0.0);
    std::printf("running_first_s=%.1f\n", first.seconds);
    std::printf("running_last_s=%.1f\n", last.seconds);
    std::printf("load_first=%.2f\n", samples[firstEnd].load);
    std::printf("load_last=%.2f\n", samples.back().load);
    // How memory went: the median of each whole minute, and around each match's end.
    std::string minutes;
    for (std::size_t from = 0; from + 60 < samples.size(); from += 60) {
        std::vector<long> rss;
        for (std::size_t i = from; i <= from + 60; ++i)
            rss.push_back(samples[i].rssKib);
        minutes += (minutes.empty() ? "" : " ") + std::to_string(long(Median(rss)));
    }
    std::printf("rss_by_minute_kib=%s\n", minutes.c_str());
    std::printf("matches_at_s_rss_kib=%s\n", matchNotes.c_str());
    return 0;
}
