// SPDX-License-Identifier: MIT
// The program under the storm: its start, its ends told apart, whether it answers.
#include "desktops/random/Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace storm {

namespace {

using namespace std::chrono_literals;

// A window that does not answer a ping for this long hangs: Mutter's own check-alive limit, after which it offers
// to end the program.
constexpr auto kHang = 5s;

// Time to start and show a window, under the sanitizers on a busy machine.
constexpr auto kStart = 60s;

// The program writes sanitizer reports to its standard error and ends at the first; it runs as on the desktop
// whose window manager this is.
const QStringList kProgramEnvironment{QStringLiteral("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1"),
    QStringLiteral("UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1"),
    QStringLiteral("XDG_CURRENT_DESKTOP=GNOME")};

// Signs in standard error that a sanitizer found a fault.
bool sanitizerReport(const QString& errors)
{
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
             "SUMMARY: AddressSanitizer", "SUMMARY: UndefinedBehaviorSanitizer", "AddressSanitizer:DEADLYSIGNAL"})
        if (errors.contains(QLatin1String(mark)))
            return true;
    return false;
}

std::string tail(const QString& text, int chars = 4000)
{
    return (text.size() > chars ? QStringLiteral("...") + text.right(chars) : text).toStdString();
}

} // namespace

void Program::start()
{
    e2e::Desktop& desktop = scene_.desktop;
    desktop.startProgram(kProgramEnvironment, true);
    ++scene_.tally.starts;
    scene_.ends.forget();
    scene_.windows.forget();
    scene_.log.note(QStringLiteral("program started"));
    const bool shown = e2e::waitUntil(
        [&] {
            if (!desktop.programRunning())
                return true;
            scene_.windows.list();
            return !scene_.windows.all().empty();
        },
        kStart);
    if (!desktop.programRunning())
        return; // check() tells how it ended
    if (!shown) {
        ADD_FAILURE() << "the program shows no window within " << kStart.count() << " s of its start"
                      << scene_.log.recent();
        ++scene_.tally.ends["no window after start (failure)"];
        desktop.stopProgram();
        start();
    }
}

void Program::ended()
{
    const QString errors = scene_.desktop.programErrors();
    const bool report = sanitizerReport(errors);
    std::string cause;
    if (scene_.desktop.programEndedNormally() && !report) {
        cause = scene_.ends.cause();
        if (cause.empty()) {
            cause = "no input that ends it (failure)";
            ADD_FAILURE() << "the program ended, though no input in the " << Ends::kDelay.count()
                          << " s before it was last seen running closed its main window, answered a box or used the "
                             "Game menu"
                          << scene_.log.recent() << "\nits standard error:\n"
                          << tail(errors);
        }
    } else {
        cause = report ? "sanitizer report (failure)" : "crash (failure)";
        ADD_FAILURE() << "the program crashed: " << (report ? "a sanitizer report" : "a signal or an exit code")
                      << scene_.log.recent() << "\nits standard error:\n"
                      << tail(errors);
    }
    ++scene_.tally.ends[cause];
    const std::deque<QString>& recent = scene_.log.lines();
    std::cout << "[ end      ] storm: " << cause << ", the last inputs:";
    for (size_t i = recent.size() > 3 ? recent.size() - 3 : 0; i < recent.size(); ++i)
        std::cout << "\n  " << recent[i].toStdString();
    std::cout << std::endl;
    scene_.log.note(QStringLiteral("program ended"));
    start();
}

void Program::kill(const std::string& cause)
{
    scene_.desktop.stopProgram();
    ++scene_.tally.ends[cause];
    scene_.log.note(QStringLiteral("program killed"));
    start();
}

void Program::check()
{
    if (!scene_.desktop.programRunning()) {
        ended();
        return;
    }
    scene_.ends.SetSeenRunning(Clock::now());
    // Every action: a box that opened since the last one is seen before the keys that may answer it.
    scene_.windows.refresh();
    unsigned long target = scene_.windows.mainId();
    if (!target && !scene_.windows.all().empty())
        target = scene_.windows.all().front().id;
    if (!target)
        return;
    std::chrono::milliseconds took{};
    switch (ping_.ask(target, kHang, took)) {
    case Ping::Result::Gone: scene_.windows.lost(target); return;
    case Ping::Result::Answered: scene_.tally.slowest = std::max(scene_.tally.slowest, took); return;
    case Ping::Result::Silent: break;
    }
    if (!scene_.desktop.programRunning()) {
        ended();
        return;
    }
    // How long it stays silent, for the report: it may come back.
    std::chrono::milliseconds more{};
    const Ping::Result later = ping_.ask(target, 30s, more);
    if (!scene_.desktop.programRunning()) {
        ended();
        return;
    }
    if (later == Ping::Result::Gone)
        return; // the window closed while it was pinged: the program is busy closing it, not hung
    ++scene_.tally.hangs;
    const QString shot = scene_.log.keepScreenshot();
    ADD_FAILURE() << "the program did not answer for " << kHang.count() << " s; "
                  << (later == Ping::Result::Answered
                             ? "it answered again after " + std::to_string((kHang + more).count()) + " ms"
                             : std::string("it still did not answer 30 s later"))
                  << "\nscreenshot: " << shot.toStdString() << scene_.log.recent();
    if (later != Ping::Result::Answered)
        kill("killed after a hang (failure)");
}

} // namespace storm
