// SPDX-License-Identifier: MIT
// Whether p still starts and stops the game on the main window, during the storm and after it.
#include "desktops/random/Playable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace storm {

using namespace std::chrono_literals;

void Playable::activate(unsigned long id)
{
    scene_.tools.run({QStringLiteral("windowactivate"), QString::number(id)});
    e2e::waitUntil([&] { return ping_.inputFocus() == id; }, 5s);
}

void Playable::movePointerAway()
{
    const QSize screen = scene_.desktop.screenSize();
    scene_.tools.run(
        {QStringLiteral("mousemove"), QString::number(screen.width() - 1), QString::number(screen.height() - 1)});
}

void Playable::closeManagersMenu()
{
    for (int tries = 0; tries < 3 && ping_.keyboardGrabbed(); ++tries) {
        scene_.log.note(QStringLiteral("Escape: a menu holds the keyboard"));
        // Should the program's end-of-match box have opened meanwhile, Escape answers No there.
        scene_.ends.answeredNo();
        scene_.tools.run({QStringLiteral("key"), QStringLiteral("Escape")});
        ++scene_.tally.keys;
        e2e::waitUntil([&] { return !ping_.keyboardGrabbed(); }, 2s);
    }
}

std::string Playable::keysLost(const char* verb, unsigned long main)
{
    std::ostringstream text;
    text << "p does not " << verb << " the game on the main window 0x" << std::hex << main
         << "; X gives the keyboard to 0x" << ping_.inputFocus() << ", the window manager calls 0x"
         << ping_.activeWindow() << std::dec
         << " active; the program's windows:" << ping_.windowsOf(scene_.desktop.programId());
    return text.str();
}

void Playable::checkKeys()
{
    Windows& windows = scene_.windows;
    // A player brings back what the task bar lists first: a minimised window, or a dialog rolled up into its title
    // bar. Such a dialog still blocks the main window, and p rightly reaches nothing there.
    windows.restoreMinimised();
    windows.refresh();
    if (windows.all().size() != 1 || windows.kindOf(windows.all().front()) != Windows::Kind::Main)
        return;
    const e2e::Window main = windows.all().front();
    closeManagersMenu();
    ++scene_.tally.healthChecks;
    scene_.log.note(QStringLiteral("check: activate the main window, then p"));
    activate(main.id);
    ++scene_.tally.windowCommands;
    movePointerAway();
    const std::optional<e2e::Window> placed = screen_.onScreen(main.id);
    if (!placed)
        return;
    const QRect area = Screen::field(*placed);
    // A running game is never still for a second, a paused one soon is (once a repaint of what the last input did
    // is over).
    const bool running = !e2e::waitUntil([&] { return screen_.still(main.id, area, 1000ms); }, 4s);
    scene_.tools.run({QStringLiteral("key"), QStringLiteral("p")});
    ++scene_.tally.keys;
    const bool answered = running ? e2e::waitUntil([&] { return screen_.still(main.id, area, 1000ms); }, 10s)
                                  : screen_.changes(main.id, area, 10s);
    if (answered) {
        scene_.tools.run({QStringLiteral("key"), QStringLiteral("p")});
        ++scene_.tally.keys;
        return;
    }
    // Something may have opened meanwhile (the end-of-match box) and taken the key: not judged.
    windows.refresh();
    if (windows.all().size() != 1)
        return;
    ++scene_.tally.deafChecks;
    const QString shot = scene_.log.keepScreenshot();
    // For whoever reads the failure: where the window stood, and whether the screen shows the field moving a
    // while later.
    const std::optional<e2e::Window> later = scene_.desktop.window(main.id);
    const QRect onScreen = later ? later->geometry.adjusted(0, 30, 0, 0) : QRect();
    const bool movesLater = later && screen_.changes(0, onScreen, 5s);
    const auto describe = [](QRect r) {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + ","
            + std::to_string(r.y());
    };
    ADD_FAILURE() << keysLost(running ? "stop" : "start", main.id) << "\nthe window stood at "
                  << describe(placed->geometry) << "; 10 s later it stands at "
                  << describe(later ? later->geometry : QRect()) << " and the screen shows its field "
                  << (movesLater ? "moving" : "still") << "\nscreenshot: " << shot.toStdString() << scene_.log.recent();
    program_.kill("keys reach nothing, killed (failure)");
}

void Playable::checkPlayable(const e2e::Window& main)
{
    activate(main.id);
    movePointerAway();
    const std::optional<e2e::Window> now = screen_.onScreen(main.id);
    ASSERT_TRUE(now) << "the main window is gone or stays off the screen";
    const QRect area = Screen::field(*now);
    const bool running = !e2e::waitUntil([&] { return screen_.still(main.id, area, 1500ms); }, 6s);
    for (const bool starting : {!running, running}) {
        scene_.log.note(
            QStringLiteral("leaving: p to ") + (starting ? QStringLiteral("start") : QStringLiteral("stop")));
        scene_.tools.run({QStringLiteral("key"), QStringLiteral("p")});
        const bool answered = starting ? screen_.changes(main.id, area, 15s)
                                       : e2e::waitUntil([&] { return screen_.still(main.id, area, 1500ms); }, 15s);
        if (!answered) {
            const QString shot = scene_.log.keepScreenshot();
            ADD_FAILURE() << keysLost(starting ? "start" : "stop", main.id) << "\nscreenshot: " << shot.toStdString()
                          << scene_.log.recent();
        }
    }
}

} // namespace storm
