// SPDX-License-Identifier: MIT
// Who holds the keyboard, judged now and then in the storm: an open menu of the program keeps every key it is
// given, so a paused game stays paused through a p typed into it; and the Options dialog opens only on a paused
// game, which stays paused while it is open.
#include "desktops/random/Storm.h"

#include <algorithm>

namespace storm {

void Storm::checkHolder()
{
    lastHolderCheck_ = actions_;
    refreshWindows();
    const std::optional<e2e::Window> main = mainWindow(windows_);
    const auto isMenu = [&](const e2e::Window& w) { return kindOf(w) == Kind::Menu; };
    const bool menu = std::any_of(windows_.begin(), windows_.end(), isMenu);
    const auto isOptions = [](const e2e::Window& w) { return w.name == QLatin1String("Options"); };
    const bool options = std::any_of(windows_.begin(), windows_.end(), isOptions);
    if (!main || !desktop_.viewable(main->id))
        return;
    // With nothing open, the storm opens the Game menu itself now and then, by Alt+G or by Alt+H and Left, as a
    // player would: the game it meets there is paused.
    bool gameMenu = false;
    if (!menu && !options) {
        if (windows_.size() != 1 || actions_ - lastMenuOpened_ < kMenuOpenedEvery)
            return;
        lastMenuOpened_ = actions_;
        closeManagersMenu();
        xdo({QStringLiteral("windowactivate"), QString::number(main->id)});
        e2e::waitUntil([&] { return ping_.inputFocus() == main->id; }, 5s);
        const QStringList keys = pick(2) == 0 ? QStringList{QStringLiteral("alt+g")}
                                              : QStringList{QStringLiteral("alt+h"), QStringLiteral("Left")};
        sendKeys(keys, 100, QStringLiteral("check: the Game menu opened by ") + keys.join(QLatin1Char(' ')));
        gameMenu = e2e::waitUntil(
            [&] {
                refreshWindows();
                return std::any_of(windows_.begin(), windows_.end(), isMenu);
            },
            3s);
        if (!gameMenu)
            return;
    }
    const std::optional<e2e::Window> placed = onScreen(main->id);
    if (!placed)
        return;
    // Below the menu bar, in the main window's own pixels: the field and the panel beside it. A running game is
    // never still for a second.
    const QRect area = QRect(QPoint(0, 0), placed->geometry.size()).adjusted(0, 30, 0, 0);
    const auto stillSoon = [&](std::chrono::milliseconds within) {
        return e2e::waitUntil([&] { return still(main->id, area, 1000ms); }, within);
    };
    ++holderChecks_;
    if (options) {
        note(QStringLiteral("check: the field holds still behind Options"));
        if (stillSoon(4s))
            return;
        refreshWindows();
        if (std::any_of(windows_.begin(), windows_.end(), isOptions)) {
            const QString shot = keepScreenshot();
            ADD_FAILURE() << "the game runs with the Options dialog open\nscreenshot: " << shot.toStdString()
                          << recent();
        }
        return;
    }
    // Behind the Help menu a running game goes on: only a paused one is judged, but for the Game menu, which the
    // storm opened itself and which paused the game as it opened.
    if (!stillSoon(gameMenu ? 4s : 2s)) {
        if (gameMenu) {
            const QString shot = keepScreenshot();
            ADD_FAILURE() << "the game runs with the Game menu open\nscreenshot: " << shot.toStdString() << recent();
        }
        return;
    }
    note(QStringLiteral("check: p, r and d typed into an open menu over a paused game"));
    xdo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("p"),
        QStringLiteral("r"), QStringLiteral("d")});
    keys_ += 3;
    const bool stays = still(main->id, area, 1500ms);
    refreshWindows();
    const bool stillOpen = std::any_of(windows_.begin(), windows_.end(), isMenu);
    // A menu that closed meanwhile (a click of the storm's still on its way) gave the keys to the game: not judged.
    if (!stays && stillOpen) {
        const QString shot = keepScreenshot();
        ADD_FAILURE() << "p typed into an open menu set the paused game going\nscreenshot: " << shot.toStdString()
                      << recent();
    }
    if (gameMenu && stillOpen)
        sendKeys({QStringLiteral("Escape")}, 0, QStringLiteral("check: Escape closes the Game menu"));
}

} // namespace storm
