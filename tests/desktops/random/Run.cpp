// SPDX-License-Identifier: MIT
// The program under the storm: its start, its ends told apart, whether it answers.
#include "desktops/random/Storm.h"

#include "support/Process.h"

#include <QDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace storm {

namespace {

// A window that does not answer a ping for this long hangs: Mutter's own check-alive limit, after which it offers
// to end the program.
constexpr auto kHang = 5s;

// Inputs between two checks that the players' keys still reach the game.
constexpr long kHealthEvery = 40;

// Inputs between two looks at who holds the keyboard, taken when a menu or the Options dialog is open.
constexpr long kHolderEvery = 4;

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

void Storm::run(std::chrono::seconds length)
{
    start_ = Clock::now();
    restart();
    while (Clock::now() - start_ < length) {
        act();
        check();
        if (actions_ - lastHealth_ >= kHealthEvery)
            checkKeys();
        else if (actions_ - lastHolderCheck_ >= kHolderEvery)
            checkHolder();
    }
    stormTime_ = Clock::now() - start_;
}

QString Storm::keepScreenshot()
{
    const QString path = QDir::temp().filePath(QStringLiteral("blobrush-storm-%1-%2.png").arg(seed_).arg(shots_++));
    try {
        desktop_.screenshot().save(path);
    } catch (const std::runtime_error&) {
        return QStringLiteral("(none taken)");
    }
    return path;
}

void Storm::restart()
{
    desktop_.startProgram(kProgramEnvironment, true);
    ++starts_;
    mainId_ = 0;
    closedMainAt_ = answerNoAt_ = gameMenuAt_ = Clock::time_point::min();
    errorBoxSeen_ = false;
    windows_.clear();
    wasOpen_.clear();
    note(QStringLiteral("program started"));
    const bool shown = e2e::waitUntil(
        [&] {
            if (!desktop_.programRunning())
                return true;
            windows_ = desktop_.windows();
            return !windows_.empty();
        },
        kStart);
    if (!desktop_.programRunning())
        return; // check() tells how it ended
    if (!shown) {
        ADD_FAILURE() << "the program shows no window within " << kStart.count() << " s of its start" << recent();
        ++ends_["no window after start (failure)"];
        desktop_.stopProgram();
        restart();
    }
}

void Storm::ended()
{
    const QString errors = desktop_.programErrors();
    const bool report = sanitizerReport(errors);
    std::string cause;
    if (desktop_.programEndedNormally() && !report) {
        // Told by the inputs that can end the program, as an exit code says no more.
        const auto explains = [this](Clock::time_point input) {
            return input != Clock::time_point::min() && input + kEndDelay >= lastSeenRunning_;
        };
        const bool no = explains(answerNoAt_);
        const bool exit = explains(gameMenuAt_);
        cause = explains(closedMainAt_) ? "main window closed"
            : no && exit                ? "No in the end-of-match box or Game > Exit"
            : no                        ? "No in the end-of-match box"
            : exit                      ? "Game > Exit"
                                        : "";
        if (cause.empty()) {
            cause = "no input that ends it (failure)";
            ADD_FAILURE() << "the program ended, though no input in the " << kEndDelay.count()
                          << " s before it was last seen running closed its main window, answered a box or used the "
                             "Game menu"
                          << recent() << "\nits standard error:\n"
                          << tail(errors);
        }
    } else {
        cause = report ? "sanitizer report (failure)" : "crash (failure)";
        ADD_FAILURE() << "the program crashed: " << (report ? "a sanitizer report" : "a signal or an exit code")
                      << recent() << "\nits standard error:\n"
                      << tail(errors);
    }
    ++ends_[cause];
    std::cout << "[ end      ] storm: " << cause << ", the last inputs:";
    for (size_t i = recent_.size() > 3 ? recent_.size() - 3 : 0; i < recent_.size(); ++i)
        std::cout << "\n  " << recent_[i].toStdString();
    std::cout << std::endl;
    note(QStringLiteral("program ended"));
    restart();
}

void Storm::check()
{
    if (!desktop_.programRunning()) {
        ended();
        return;
    }
    lastSeenRunning_ = Clock::now();
    // Every action: a box that opened since the last one is seen before the keys that may answer it.
    refreshWindows();
    unsigned long target = mainId_;
    if (!target && !windows_.empty())
        target = windows_.front().id;
    if (!target)
        return;
    std::chrono::milliseconds took{};
    switch (ping_.ask(target, kHang, took)) {
    case Ping::Result::Gone:
        windows_.clear();
        if (target == mainId_)
            mainId_ = 0;
        return;
    case Ping::Result::Answered: slowest_ = std::max(slowest_, took); return;
    case Ping::Result::Silent: break;
    }
    if (!desktop_.programRunning()) {
        ended();
        return;
    }
    // How long it stays silent, for the report: it may come back.
    std::chrono::milliseconds more{};
    const Ping::Result later = ping_.ask(target, 30s, more);
    if (!desktop_.programRunning()) {
        ended();
        return;
    }
    if (later == Ping::Result::Gone)
        return; // the window closed while it was pinged: the program is busy closing it, not hung
    ++hangs_;
    const QString shot = keepScreenshot();
    ADD_FAILURE() << "the program did not answer for " << kHang.count() << " s; "
                  << (later == Ping::Result::Answered
                             ? "it answered again after " + std::to_string((kHang + more).count()) + " ms"
                             : std::string("it still did not answer 30 s later"))
                  << "\nscreenshot: " << shot.toStdString() << recent();
    if (later != Ping::Result::Answered) {
        desktop_.stopProgram();
        ++ends_["killed after a hang (failure)"];
        note(QStringLiteral("program killed"));
        restart();
    }
}

void Storm::act()
{
    // What hands do, and how often, in percent.
    static const std::vector<std::pair<int, void (Storm::*)()>> kActions{{26, &Storm::singleKey}, {7, &Storm::altChord},
        {7, &Storm::menuWalk}, {6, &Storm::openDialog}, {5, &Storm::heldKey}, {3, &Storm::burst}, {12, &Storm::click},
        {6, &Storm::wheel}, {4, &Storm::minimise}, {4, &Storm::restore}, {4, &Storm::activateOrLeave},
        {4, &Storm::closeByManager}, {2, &Storm::closeButton}, {1, &Storm::altF4}, {5, &Storm::pause},
        {4, &Storm::onBlockedMain}};
    ++actions_;
    int roll = pick(100);
    for (const auto& [weight, action] : kActions) {
        if (roll < weight) {
            (this->*action)();
            break;
        }
        roll -= weight;
    }
    // The pace of hands: a few keys or clicks a second, sometimes faster.
    QThread::msleep(static_cast<unsigned long>(pick(120)));
}

} // namespace storm
