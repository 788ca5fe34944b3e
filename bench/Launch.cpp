// SPDX-License-Identifier: MIT
// bench_launch: starts a program on the X server in DISPLAY and times it from the fork
// to the moment its first window is mapped on the screen. With --play it then plays the
// game as a person would: Enter in that window and p in the next one (the splash, then
// the game), checks that the game window animates, measures the process's CPU time for
// SECONDS while it runs, presses p again and measures SECONDS paused, each beside the X
// server's over the same window when BLOBRUSH_BENCH_SERVER_PID names it (and a Wayland
// compositor's, BLOBRUSH_BENCH_COMPOSITOR_PID, when the server is XWayland). Without --play it
// waits SECONDS. With --settle S it lets the running game settle for S seconds before it
// measures: under a compositor the program keeps putting its window back where it belongs
// for its first seconds on the screen. Either way it reads the peak resident memory before
// ending the program. Prints key=value lines.
// Usage: bench_launch [--play [--settle S]] SECONDS PROGRAM [ARGS...]
#include "ProcessCpu.h"
#include "XDriver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using bench::CpuSeconds;
using bench::PressKey;
using bench::StatusKib;
using bench::WindowOf;

using Clock = std::chrono::steady_clock;

// The next top-level window of `pid` to be mapped, or None after the deadline. Under a
// window manager (XWayland's) what is mapped on the root is the frame that holds it.
Window AwaitMap(Display* display, pid_t pid, Clock::time_point deadline)
{
    const int fd = ConnectionNumber(display);
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            const Window window = WindowOf(display, event.xmap.window, pid);
            if (window != None)
                return window;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval wait{0, 2000};
        select(fd + 1, &fds, nullptr, nullptr, &wait);
    }
    return None;
}

// Whether anything in the window changes within a third of a second, once its first
// paint has surely landed: the game runs.
bool Animates(Display* display, Window window)
{
    usleep(300000);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    auto grab = [&] {
        return XGetImage(
            display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    };
    XImage* before = grab();
    usleep(330000);
    XImage* after = grab();
    const bool changed = before && after
        && std::memcmp(before->data, after->data, std::size_t(before->bytes_per_line) * std::size_t(before->height))
            != 0;
    if (before)
        XDestroyImage(before);
    if (after)
        XDestroyImage(after);
    return changed;
}

// Prints NAME_cpu_pct, the percent of one core that the process used over `seconds` from
// now, and, when the X server is known, NAME_server_cpu_pct and NAME_sum_cpu_pct, the
// server's over the same window and the two together; when a compositor is known, its
// share over that window too, NAME_compositor_cpu_pct, outside the sum.
void MeasureCpu(const char* name, pid_t pid, double seconds)
{
    const pid_t server = bench::ServerPid();
    const pid_t compositor = bench::CompositorPid();
    const double cpu = CpuSeconds(pid);
    const double serverCpu = server > 0 ? CpuSeconds(server) : -1;
    const double compositorCpu = compositor > 0 ? CpuSeconds(compositor) : -1;
    const auto from = Clock::now();
    usleep(useconds_t(seconds * 1e6));
    const double wall = std::chrono::duration<double>(Clock::now() - from).count();
    const double program = 100.0 * (CpuSeconds(pid) - cpu) / wall;
    std::printf("%s_cpu_pct=%.3f\n", name, program);
    if (serverCpu >= 0) {
        const double shared = 100.0 * (CpuSeconds(server) - serverCpu) / wall;
        std::printf("%s_server_cpu_pct=%.3f\n", name, shared);
        std::printf("%s_sum_cpu_pct=%.3f\n", name, program + shared);
    }
    if (compositorCpu >= 0)
        std::printf("%s_compositor_cpu_pct=%.3f\n", name, 100.0 * (CpuSeconds(compositor) - compositorCpu) / wall);
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const bool play = argc > 1 && std::strcmp(argv[1], "--play") == 0;
    if (play)
        ++first;
    double settle = 0;
    if (play && argc > first + 1 && std::strcmp(argv[first], "--settle") == 0) {
        settle = std::atof(argv[first + 1]);
        first += 2;
    }
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: bench_launch [--play [--settle S]] SECONDS PROGRAM [ARGS...]\n");
        return 2;
    }
    const double seconds = std::atof(argv[first]);
    char** command = argv + first + 1;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_launch: no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(command[0], command);
        std::_Exit(127);
    }
    const Window splash = AwaitMap(display, pid, started + std::chrono::seconds(30));
    const auto mapped = Clock::now();
    int status = 0;
    if (splash == None) {
        std::fprintf(stderr, "bench_launch: %s showed no window\n", command[0]);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return 1;
    }
    std::printf("startup_ms=%.2f\n", std::chrono::duration<double, std::milli>(mapped - started).count());

    bool played = true;
    if (play) {
        // A key sent the moment a window is mapped may come before the program takes keys
        // there, as a player's never does.
        usleep(300000);
        PressKey(display, splash, XK_Return);
        const Window game = AwaitMap(display, pid, Clock::now() + std::chrono::seconds(10));
        if (game != None) {
            usleep(300000);
            PressKey(display, game, XK_p);
        }
        played = game != None && Animates(display, game);
        if (played) {
            usleep(useconds_t(settle * 1e6));
            MeasureCpu("running", pid, seconds);
            PressKey(display, game, XK_p);
            std::printf("paused_after=%d\n", Animates(display, game) ? 0 : 1);
            MeasureCpu("paused", pid, seconds);
        }
    } else if (seconds > 0) {
        usleep(useconds_t(seconds * 1e6));
    }
    std::printf("played=%d\n", played ? 1 : 0);
    std::printf("peak_rss_kib=%ld\n", StatusKib(pid, "VmHWM"));
    std::printf("rss_kib=%ld\n", StatusKib(pid, "VmRSS"));
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    return played ? 0 : 1;
}
