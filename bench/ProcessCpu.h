// SPDX-License-Identifier: MIT
// The processor time of a process, this one or another (the X server, the program under
// test), to the nanosecond, and the display's processes that the benchmarks measure beside
// a program.
#pragma once

#include <cstdlib>
#include <ctime>

#include <sys/types.h>

namespace bench {

// User and system time of all the threads of `pid`, those that have ended included, in
// seconds; 0 for our own process. -1 when it cannot be read (the process is gone).
inline double CpuSeconds(pid_t pid = 0)
{
    clockid_t clock = CLOCK_PROCESS_CPUTIME_ID;
    timespec now{};
    if ((pid != 0 && clock_getcpuclockid(pid, &clock) != 0) || clock_gettime(clock, &now) != 0)
        return -1;
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A process that the benchmark scripts name in the environment variable `name`, or 0.
inline pid_t NamedPid(const char* name)
{
    const char* pid = std::getenv(name);
    return pid ? pid_t(std::atol(pid)) : 0;
}

// The X server in DISPLAY.
inline pid_t ServerPid() { return NamedPid("BLOBRUSH_BENCH_SERVER_PID"); }

// The Wayland compositor that shows that X server's windows, where it is XWayland.
inline pid_t CompositorPid() { return NamedPid("BLOBRUSH_BENCH_COMPOSITOR_PID"); }

} // namespace bench
