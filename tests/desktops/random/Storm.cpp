// SPDX-License-Identifier: MIT
// The storm's run, its way out at the end, and its judgement of its own inputs.
#include "desktops/random/Storm.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace storm {

namespace {

using namespace std::chrono_literals;

// Inputs between two checks that the players' keys still reach the game.
constexpr long kHealthEvery = 40;

// Inputs between two looks at who holds the keyboard, taken when a menu or the Options dialog is open.
constexpr long kHolderEvery = 4;

// More of xdotool's inputs than this share failing to arrive (a window closing between being found and being
// clicked fails one now and then) means the storm did not deliver the input it counts.
constexpr double kMostFailedInputs = 0.10;

} // namespace

Storm::Storm(e2e::Desktop& desktop, quint64 seed)
    : desktop_(desktop)
    , log_(desktop, seed, numberFromEnvironment("BLOBRUSH_STORM_VERBOSE", 0) != 0)
    , dice_(seed)
    , tools_(desktop.display())
    , windows_(desktop, tools_, log_, ends_, tally_)
    , scene_{desktop, windows_, tools_, dice_, log_, tally_, ends_}
    , ping_(desktop.display())
    , program_(scene_, ping_)
    , inputs_(scene_)
    , screen_(scene_)
    , playable_(scene_, screen_, ping_, program_)
    , holder_(scene_, screen_, playable_, inputs_.keyboard())
{
}

void Storm::run(std::chrono::seconds length)
{
    log_.SetStart(Clock::now());
    program_.start();
    while (Clock::now() - log_.start() < length) {
        inputs_.act();
        program_.check();
        if (tally_.actions - lastHealth_ >= kHealthEvery) {
            lastHealth_ = tally_.actions;
            playable_.checkKeys();
        } else if (tally_.actions - lastHolderCheck_ >= kHolderEvery) {
            lastHolderCheck_ = tally_.actions;
            holder_.check();
        }
    }
    tally_.stormTime = Clock::now() - log_.start();
}

void Storm::leaveEverything()
{
    if (!desktop_.programRunning())
        program_.ended();
    const auto until = Clock::now() + 90s;
    std::optional<e2e::Window> main;
    // Escape while it closes something; then Return where it does not (the splash, a box without a way to
    // cancel), and Tab before the next Return: the About box's memo keeps Return, and Tab moves on to OK. Return
    // never comes straight after Escape, as it could open the menu item that Escape left highlighted.
    enum { Escape, Return, Tab } next = Escape;
    for (int round = 0; Clock::now() < until; ++round) {
        if (!desktop_.programRunning()) {
            program_.ended();
            continue;
        }
        windows_.restoreMinimised();
        const std::vector<e2e::Window> all = desktop_.windows();
        main = windows_.mainWindow(all);
        if (round == 0)
            tally_.leftOpen = Windows::names(all);
        if (main && all.size() == 1) {
            playable_.closeManagersMenu();
            break;
        }
        // The topmost of its windows gets the keyboard, as a click on it would give it.
        const std::vector<unsigned long> order = windows_.managed();
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (std::any_of(all.begin(), all.end(), [&](const e2e::Window& w) { return w.id == *it; })) {
                tools_.run({QStringLiteral("windowactivate"), QString::number(*it)});
                break;
            }
        const QString key = next == Escape ? QStringLiteral("Escape")
            : next == Return               ? QStringLiteral("Return")
                                           : QStringLiteral("Tab");
        log_.note(QStringLiteral("leaving: ") + key + QStringLiteral(" over ") + Windows::names(all));
        // Escape answers No in the end-of-match box; Return may choose the Game menu's Exit.
        if (next == Escape)
            ends_.answeredNo();
        else if (next == Return)
            ends_.usedGameMenu();
        tools_.run({QStringLiteral("key"), key});
        ++tally_.leavingKeys;
        const bool changed = e2e::waitUntil(
            [&] { return !desktop_.programRunning() || Windows::ids(desktop_.windows()) != Windows::ids(all); }, 3s);
        next = changed ? Escape : next == Escape ? Return : next == Return ? Tab : Escape;
    }
    const std::vector<e2e::Window> left = desktop_.windows();
    if (!main || left.size() != 1) {
        const QString shot = log_.keepScreenshot();
        ADD_FAILURE() << "no way out: after Escape and Return for 90 s these windows are still open: "
                      << Windows::names(left).toStdString() << "\nscreenshot: " << shot.toStdString() << log_.recent();
        return;
    }
    playable_.checkPlayable(*main);
}

void Storm::judgeInputs() const
{
    EXPECT_LE(tools_.failed(), kMostFailedInputs * double(tools_.runs()))
        << tools_.failed() << " of " << tools_.runs() << " xdotool and wmctrl runs failed" << log_.recent();
}

void Storm::report() const { tally_.report(nameOf(desktop_.windowManager()), tools_); }

} // namespace storm
