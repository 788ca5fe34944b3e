// SPDX-License-Identifier: MIT
// Whether a player can still play: p starts and stops the game on the main window, during
// the storm and after it; and whether the storm's inputs arrived.
#include "desktops/random/Storm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace storm {

namespace {

// More of xdotool's inputs than this share failing to arrive (a window closing between being found and being
// clicked fails one now and then) means the storm did not deliver the input it counts.
constexpr double kMostFailedInputs = 0.10;

} // namespace

void Storm::leaveEverything()
{
    if (!desktop_.programRunning())
        ended();
    const auto until = Clock::now() + 90s;
    std::optional<e2e::Window> main;
    // Escape while it closes something; then Return where it does not (the splash, a box without a way to
    // cancel), and Tab before the next Return: the About box's memo keeps Return, and Tab moves on to OK. Return
    // never comes straight after Escape, as it could open the menu item that Escape left highlighted.
    enum { Escape, Return, Tab } next = Escape;
    for (int round = 0; Clock::now() < until; ++round) {
        if (!desktop_.programRunning()) {
            ended();
            continue;
        }
        restoreMinimised();
        const std::vector<e2e::Window> all = desktop_.windows();
        main = mainWindow(all);
        if (round == 0)
            leftOpen_ = names(all);
        if (main && all.size() == 1) {
            closeManagersMenu();
            break;
        }
        // The topmost of its windows gets the keyboard, as a click on it would give it.
        const std::vector<unsigned long> order = managedWindows();
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (std::any_of(all.begin(), all.end(), [&](const e2e::Window& w) { return w.id == *it; })) {
                xdo({QStringLiteral("windowactivate"), QString::number(*it)});
                break;
            }
        const QString key = next == Escape ? QStringLiteral("Escape")
            : next == Return               ? QStringLiteral("Return")
                                           : QStringLiteral("Tab");
        note(QStringLiteral("leaving: ") + key + QStringLiteral(" over ") + names(all));
        // Escape answers No in the end-of-match box; Return may choose the Game menu's Exit.
        if (next != Tab)
            (next == Escape ? answerNoAt_ : gameMenuAt_) = Clock::now();
        xdo({QStringLiteral("key"), key});
        ++leavingKeys_;
        const bool changed
            = e2e::waitUntil([&] { return !desktop_.programRunning() || ids(desktop_.windows()) != ids(all); }, 3s);
        next = changed ? Escape : next == Escape ? Return : next == Return ? Tab : Escape;
    }
    const std::vector<e2e::Window> left = desktop_.windows();
    if (!main || left.size() != 1) {
        const QString shot = keepScreenshot();
        ADD_FAILURE() << "no way out: after Escape and Return for 90 s these windows are still open: "
                      << names(left).toStdString() << "\nscreenshot: " << shot.toStdString() << recent();
        return;
    }
    checkPlayable(*main);
}

void Storm::judgeInputs() const
{
    EXPECT_LE(failedTools_, kMostFailedInputs * double(toolRuns_))
        << failedTools_ << " of " << toolRuns_ << " xdotool and wmctrl runs failed" << recent();
}

bool Storm::changes(unsigned long window, QRect area, std::chrono::milliseconds deadline)
{
    QImage before = desktop_.screenshot(window);
    return e2e::waitUntil(
        [&] {
            const QImage now = desktop_.screenshot(window);
            const bool moved = !e2e::sameInside(before, now, area);
            before = now;
            return moved;
        },
        deadline);
}

bool Storm::still(unsigned long window, QRect area, std::chrono::milliseconds span)
{
    const QImage first = desktop_.screenshot(window);
    return e2e::holdsThroughout([&] { return e2e::sameInside(first, desktop_.screenshot(window), area); }, span);
}

std::optional<e2e::Window> Storm::onScreen(unsigned long id)
{
    const QRect screen(QPoint(0, 0), desktop_.screenSize());
    std::optional<e2e::Window> window;
    const auto whollyOn = [&] {
        window = desktop_.window(id);
        return !window || (desktop_.viewable(id) && screen.contains(window->geometry));
    };
    if (e2e::waitUntil(whollyOn, 5s))
        return window;
    const QRect& at = window->geometry;
    note(QStringLiteral("move %1 back onto the screen from %2,%3").arg(id).arg(at.x()).arg(at.y()));
    xdo({QStringLiteral("windowmove"), QString::number(id), QString::number((screen.width() - at.width()) / 2),
        QString::number((screen.height() - at.height()) / 2)});
    ++windowCommands_;
    if (e2e::waitUntil(whollyOn, 5s))
        return window;
    ADD_FAILURE() << "the window " << id << " stays off the screen, at " << window->geometry.x() << ","
                  << window->geometry.y() << ", though moved back onto it" << recent();
    return std::nullopt;
}

void Storm::closeManagersMenu()
{
    for (int tries = 0; tries < 3 && ping_.keyboardGrabbed(); ++tries) {
        note(QStringLiteral("Escape: a menu holds the keyboard"));
        // Should the program's end-of-match box have opened meanwhile, Escape answers No there.
        answerNoAt_ = Clock::now();
        xdo({QStringLiteral("key"), QStringLiteral("Escape")});
        ++keys_;
        e2e::waitUntil([&] { return !ping_.keyboardGrabbed(); }, 2s);
    }
}

std::string Storm::keysLost(const char* verb, unsigned long main)
{
    std::ostringstream text;
    text << "p does not " << verb << " the game on the main window 0x" << std::hex << main
         << "; X gives the keyboard to 0x" << ping_.inputFocus() << ", the window manager calls 0x"
         << ping_.activeWindow() << std::dec
         << " active; the program's windows:" << ping_.windowsOf(desktop_.programId());
    return text.str();
}

void Storm::checkKeys()
{
    lastHealth_ = actions_;
    // A player brings back what the task bar lists first: a minimised window, or a dialog rolled up into its title
    // bar. Such a dialog still blocks the main window, and p rightly reaches nothing there.
    restoreMinimised();
    refreshWindows();
    if (windows_.size() != 1 || kindOf(windows_.front()) != Kind::Main)
        return;
    const e2e::Window main = windows_.front();
    closeManagersMenu();
    ++healthChecks_;
    note(QStringLiteral("check: activate the main window, then p"));
    xdo({QStringLiteral("windowactivate"), QString::number(main.id)});
    ++windowCommands_;
    e2e::waitUntil([&] { return ping_.inputFocus() == main.id; }, 5s);
    // The pointer out of the way, so that no highlight changes under it; a running game is never still for a
    // second, a paused one soon is (once a repaint of what the last input did is over).
    xdo({QStringLiteral("mousemove"), QString::number(desktop_.screenSize().width() - 1),
        QString::number(desktop_.screenSize().height() - 1)});
    // Below the menu bar, in the window's own pixels: the field and the panel beside it.
    const std::optional<e2e::Window> placed = onScreen(main.id);
    if (!placed)
        return;
    const QRect area = QRect(QPoint(0, 0), placed->geometry.size()).adjusted(0, 30, 0, 0);
    const bool running = !e2e::waitUntil([&] { return still(main.id, area, 1000ms); }, 4s);
    xdo({QStringLiteral("key"), QStringLiteral("p")});
    ++keys_;
    const bool answered
        = running ? e2e::waitUntil([&] { return still(main.id, area, 1000ms); }, 10s) : changes(main.id, area, 10s);
    if (answered) {
        xdo({QStringLiteral("key"), QStringLiteral("p")});
        ++keys_;
        return;
    }
    // Something may have opened meanwhile (the end-of-match box) and taken the key: not judged.
    refreshWindows();
    if (windows_.size() != 1)
        return;
    ++deafChecks_;
    const QString shot = keepScreenshot();
    // For whoever reads the failure: where the window stood, and whether the screen shows the field moving a
    // while later.
    const std::optional<e2e::Window> later = desktop_.window(main.id);
    const QRect onScreen = later ? later->geometry.adjusted(0, 30, 0, 0) : QRect();
    const bool movesLater = later && changes(0, onScreen, 5s);
    const auto describe = [](QRect r) {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + ","
            + std::to_string(r.y());
    };
    ADD_FAILURE() << keysLost(running ? "stop" : "start", main.id) << "\nthe window stood at "
                  << describe(placed->geometry) << "; 10 s later it stands at "
                  << describe(later ? later->geometry : QRect()) << " and the screen shows its field "
                  << (movesLater ? "moving" : "still") << "\nscreenshot: " << shot.toStdString() << recent();
    desktop_.stopProgram();
    ++ends_["keys reach nothing, killed (failure)"];
    note(QStringLiteral("program killed"));
    restart();
}

void Storm::checkPlayable(const e2e::Window& main)
{
    xdo({QStringLiteral("windowactivate"), QString::number(main.id)});
    e2e::waitUntil([&] { return ping_.inputFocus() == main.id; }, 5s);
    // The pointer out of the way, so that no highlight changes under it.
    xdo({QStringLiteral("mousemove"), QString::number(desktop_.screenSize().width() - 1),
        QString::number(desktop_.screenSize().height() - 1)});
    const std::optional<e2e::Window> now = onScreen(main.id);
    ASSERT_TRUE(now) << "the main window is gone or stays off the screen";
    // Below the menu bar, whose height does not matter here, in the window's own pixels: the field and the panel
    // beside it.
    const QRect area = QRect(QPoint(0, 0), now->geometry.size()).adjusted(0, 30, 0, 0);
    const bool running = !e2e::waitUntil([&] { return still(main.id, area, 1500ms); }, 6s);
    for (const bool starting : {!running, running}) {
        note(QStringLiteral("leaving: p to ") + (starting ? QStringLiteral("start") : QStringLiteral("stop")));
        xdo({QStringLiteral("key"), QStringLiteral("p")});
        const bool answered = starting ? changes(main.id, area, 15s)
                                       : e2e::waitUntil([&] { return still(main.id, area, 1500ms); }, 15s);
        if (!answered) {
            const QString shot = keepScreenshot();
            ADD_FAILURE() << keysLost(starting ? "start" : "stop", main.id) << "\nscreenshot: " << shot.toStdString()
                          << recent();
        }
    }
}

} // namespace storm
