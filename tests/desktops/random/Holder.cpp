// SPDX-License-Identifier: MIT
// Judging who holds the keyboard while a menu of the program or the Options dialog is open.
#include "desktops/random/Holder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace storm {

using namespace std::chrono_literals;

void Holder::check()
{
    Windows& windows = scene_.windows;
    windows.refresh();
    const std::optional<e2e::Window> main = windows.mainWindow(windows.all());
    const auto isMenu = [&](const e2e::Window& w) { return windows.kindOf(w) == Windows::Kind::Menu; };
    const auto anyMenu = [&] { return std::any_of(windows.all().begin(), windows.all().end(), isMenu); };
    const bool menu = anyMenu();
    const auto isOptions = [](const e2e::Window& w) { return w.name == QLatin1String("Options"); };
    const auto anyOptions = [&] { return std::any_of(windows.all().begin(), windows.all().end(), isOptions); };
    const bool options = anyOptions();
    if (!main || !scene_.desktop.viewable(main->id))
        return;
    // With nothing open, the storm opens the Game menu itself now and then, by Alt+G or by Alt+H and Left, as a
    // player would: the game it meets there is paused.
    bool gameMenu = false;
    if (!menu && !options) {
        if (windows.all().size() != 1 || scene_.tally.actions - lastMenuOpened_ < kMenuOpenedEvery)
            return;
        lastMenuOpened_ = scene_.tally.actions;
        playable_.closeManagersMenu();
        playable_.activate(main->id);
        const QStringList keys = scene_.dice.pick(2) == 0
            ? QStringList{QStringLiteral("alt+g")}
            : QStringList{QStringLiteral("alt+h"), QStringLiteral("Left")};
        keyboard_.send(keys, 100, QStringLiteral("check: the Game menu opened by ") + keys.join(QLatin1Char(' ')));
        gameMenu = e2e::waitUntil(
            [&] {
                windows.refresh();
                return anyMenu();
            },
            3s);
        if (!gameMenu)
            return;
    }
    const std::optional<e2e::Window> placed = screen_.onScreen(main->id);
    if (!placed)
        return;
    const QRect area = Screen::field(*placed);
    // A running game is never still for a second.
    const auto stillSoon = [&](std::chrono::milliseconds within) {
        return e2e::waitUntil([&] { return screen_.still(main->id, area, 1000ms); }, within);
    };
    ++scene_.tally.holderChecks;
    if (options) {
        scene_.log.note(QStringLiteral("check: the field holds still behind Options"));
        if (stillSoon(4s))
            return;
        windows.refresh();
        if (anyOptions()) {
            const QString shot = scene_.log.keepScreenshot();
            ADD_FAILURE() << "the game runs with the Options dialog open\nscreenshot: " << shot.toStdString()
                          << scene_.log.recent();
        }
        return;
    }
    // Behind the Help menu a running game goes on: only a paused one is judged, but for the Game menu, which the
    // storm opened itself and which paused the game as it opened.
    if (!stillSoon(gameMenu ? 4s : 2s)) {
        if (gameMenu) {
            const QString shot = scene_.log.keepScreenshot();
            ADD_FAILURE() << "the game runs with the Game menu open\nscreenshot: " << shot.toStdString()
                          << scene_.log.recent();
        }
        return;
    }
    scene_.log.note(QStringLiteral("check: p, r and d typed into an open menu over a paused game"));
    scene_.tools.run({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("p"),
        QStringLiteral("r"), QStringLiteral("d")});
    scene_.tally.keys += 3;
    const bool stays = screen_.still(main->id, area, 1500ms);
    windows.refresh();
    const bool stillOpen = anyMenu();
    // A menu that closed meanwhile (a click of the storm's still on its way) gave the keys to the game: not judged.
    if (!stays && stillOpen) {
        const QString shot = scene_.log.keepScreenshot();
        ADD_FAILURE() << "p typed into an open menu set the paused game going\nscreenshot: " << shot.toStdString()
                      << scene_.log.recent();
    }
    if (gameMenu && stillOpen)
        keyboard_.send({QStringLiteral("Escape")}, 0, QStringLiteral("check: Escape closes the Game menu"));
}

} // namespace storm
