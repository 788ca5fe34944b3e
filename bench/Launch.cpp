// SPDX-License-Identifier: MIT
// bench_launch: starts a program on the X server in DISPLAY and times it from the fork
// to the moment its first window is mapped on the screen. With --play it then plays the
// game as a person would: Enter in that window and p in the next one (the splash, then
// the game), checks that the game window animates, measures the process's CPU time for
// SECONDS while it runs, presses p again and measures SECONDS paused. Without --play it
// waits SECONDS. Either way it reads the peak resident memory before ending the program.
// Prints key=value lines. Usage: bench_launch [--play] SECONDS PROGRAM [ARGS...]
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
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using bench::PidOf;
using bench::PressKey;
using bench::StatusKib;

using Clock = std::chrono::steady_clock;

// The next top-level window of `pid` to be mapped, or None after the deadline.
Window AwaitMap(Display* display, pid_t pid, Clock::time_point deadline)
{
    const int fd = ConnectionNumber(display);
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && PidOf(display, event.xmap.window) == pid)
                return event.xmap.window;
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

// User and system time of the whole process, all its threads, in seconds.
double CpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the parenthesised command name, starting with the state (field 3).
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number)
        if (number == 14 || number == 15)
            ticks += std::atof(field.c_str());
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// Percent of one core that the process used over `seconds` from now.
double CpuPercent(pid_t pid, double seconds)
{
    const double cpu = CpuSeconds(pid);
    const auto from = Clock::now();
    usleep(useconds_t(seconds * 1e6));
    const double wall = std::chrono::duration<double>(Clock::now() - from).count();
    return 100.0 * (CpuSeconds(pid) - cpu) / wall;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const bool play = argc > 1 && std::strcmp(argv[1], "--play") == 0;
    if (play)
        ++first;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: bench_launch [--play] SECONDS PROGRAM [ARGS...]\n");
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
        PressKey(display, splash, XK_Return);
        const Window game = AwaitMap(display, pid, Clock::now() + std::chrono::seconds(10));
        if (game != None)
            PressKey(display, game, XK_p);
        played = game != None && Animates(display, game);
        if (played) {
            std::printf("cpu_running_pct=%.3f\n", CpuPercent(pid, seconds));
            PressKey(display, game, XK_p);
            std::printf("paused_after=%d\n", Animates(display, game) ? 0 : 1);
            std::printf("cpu_paused_pct=%.3f\n", CpuPercent(pid, seconds));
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
