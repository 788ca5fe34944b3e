// SPDX-License-Identifier: MIT
// The storm's clicks, wheel steps and window commands.
#include "desktops/random/Mouse.h"

#include <QThread>

#include <algorithm>

namespace storm {

// Turns dice rolls into real mouse input and window commands through the scene's tools. An action
// refreshes the window list, picks a target, writes a line to the log and then runs the tool, so a
// failure's log already holds the input that led to it. Clicks and closes that may end the program
// or answer a box are told to scene_.ends before they are sent. Where there is no window to act
// on, an action falls back to another one, such as a pause or a single key.
std::optional<QRect> Mouse::someWindow(std::optional<e2e::Window>* which)
{
    scene_.windows.refresh();
    const std::vector<e2e::Window>& all = scene_.windows.all();
    if (all.empty())
        return std::nullopt;
    const e2e::Window& w = scene_.dice.pick(all);
    if (which)
        *which = w;
    // The frame can be unknown, for instance when the window has just gone; the geometry from the
    // listing stands in for it.
    return scene_.desktop.frame(w).value_or(w.geometry);
}

// A width of 100 at x 50 gives an x from 50 to 149. The floor of 1 keeps the dice's range from
// being zero or negative when the rectangle is empty.
QPoint Mouse::somewhereIn(QRect r)
{
    Dice& dice = scene_.dice;
    return QPoint(r.x() + dice.pick(std::max(1, r.width())), r.y() + dice.pick(std::max(1, r.height())));
}

std::optional<e2e::Window> Mouse::toClose(const std::vector<e2e::Window>& candidates)
{
    if (candidates.empty())
        return std::nullopt;
    const e2e::Window& which = scene_.dice.pick(candidates);
    // The second roll happens only when the main window was drawn, so other windows are closed
    // whenever they are picked.
    if (which.id == scene_.windows.mainId() && scene_.dice.pick(3) != 0)
        return std::nullopt;
    return which;
}

// With no window at all the click goes to the desktop, so `which` holds a value wherever its name
// is read for the log.
void Mouse::click()
{
    Dice& dice = scene_.dice;
    std::optional<e2e::Window> which;
    std::optional<QRect> frame = someWindow(&which);
    // Now and then the desktop around the windows.
    const bool desktop = !frame || dice.pick(10) == 0;
    const QPoint at = desktop ? somewhereIn(QRect(QPoint(0, 0), scene_.desktop.screenSize())) : somewhereIn(*frame);
    // Seven in ten clicks are left ones; the other three are split evenly between middle (2) and
    // right (3).
    const int button = dice.pick(10) < 7 ? 1 : (dice.pick(2) == 0 ? 2 : 3);
    const int times = dice.pick(5) == 0 ? 2 : 1;
    scene_.log.note(
        QStringLiteral("click %1x button %2 at %3,%4 on %5")
            .arg(times)
            .arg(button)
            .arg(at.x())
            .arg(at.y())
            .arg(desktop ? QStringLiteral("the desktop") : QLatin1Char('"') + which->name + QLatin1Char('"')));
    // Told before the click goes out, because the program may react before the tool returns.
    scene_.ends.clicked(which, desktop, at, scene_.windows.mainId());
    scene_.tools.run({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
        QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times), QString::number(button)});
    scene_.tally.clicks += times;
}

void Mouse::wheel()
{
    Dice& dice = scene_.dice;
    std::optional<e2e::Window> which;
    const std::optional<QRect> frame = someWindow(&which);
    if (!frame)
        return pause();
    const QPoint at = somewhereIn(*frame);
    // X has no wheel events in its core protocol: a step up is a click of button 4, a step down
    // one of button 5.
    const int button = dice.pick(2) == 0 ? 4 : 5;
    const int steps = 1 + dice.pick(10);
    scene_.log.note(QStringLiteral("wheel %1 x%2 at %3,%4 on \"%5\"")
                        .arg(button == 4 ? QStringLiteral("up") : QStringLiteral("down"))
                        .arg(steps)
                        .arg(at.x())
                        .arg(at.y())
                        .arg(which->name));
    scene_.tools.run({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
        QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(steps), QStringLiteral("--delay"),
        QStringLiteral("20"), QString::number(button)});
    scene_.tally.wheel += steps;
}

// Needs both the main window and at least one framed dialog; without either it makes an ordinary
// click instead.
void Mouse::onBlockedMain()
{
    Windows& windows = scene_.windows;
    Dice& dice = scene_.dice;
    windows.refresh();
    const std::optional<e2e::Window> main = windows.mainWindow(windows.all());
    std::vector<e2e::Window> dialogs;
    for (const e2e::Window& w : windows.all())
        if (windows.kindOf(w) == Windows::Kind::Other && scene_.desktop.frameExtents(w.id))
            dialogs.push_back(w);
    if (!main || dialogs.empty())
        return click();
    // Dialogs usually lie over the main window, so their frames are collected to find a point that
    // misses them all.
    std::vector<QRect> over;
    for (const e2e::Window& w : dialogs)
        over.push_back(scene_.desktop.frame(w).value_or(w.geometry));
    QPoint at;
    // Ten tries at most: where dialogs cover nearly the whole main window, the last point is used
    // even though it lies on one of them.
    for (int tries = 0; tries < 10; ++tries) {
        at = somewhereIn(main->geometry);
        if (std::none_of(over.begin(), over.end(), [&](const QRect& r) { return r.contains(at); }))
            break;
    }
    const bool wheel = dice.pick(3) == 0;
    // The wheel gets button 4 or 5 and one to five steps; a click is a single one, right one time
    // in four and left otherwise.
    const int button = wheel ? 4 + dice.pick(2) : dice.pick(4) == 0 ? 3 : 1;
    const int times = wheel ? 1 + dice.pick(5) : 1;
    scene_.log.note(QStringLiteral("%1 %2x button %3 on the blocked main window at %4,%5")
                        .arg(wheel ? QStringLiteral("wheel") : QStringLiteral("click"))
                        .arg(times)
                        .arg(button)
                        .arg(at.x())
                        .arg(at.y()));
    scene_.tools.run({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
        QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times), QStringLiteral("--delay"),
        QStringLiteral("20"), QString::number(button)});
    (wheel ? scene_.tally.wheel : scene_.tally.clicks) += times;
    // The dialogs were listed before the click, so the one picked may be gone by now;
    // clickCloseButton() copes with that.
    if (dice.pick(2) == 0)
        clickCloseButton(dice.pick(dialogs));
}

// Only framed windows are candidates, since one without a frame has no title bar to click.
void Mouse::closeButton()
{
    scene_.windows.refresh();
    std::vector<e2e::Window> framed;
    for (const e2e::Window& w : scene_.windows.all())
        if (scene_.desktop.frameExtents(w.id))
            framed.push_back(w);
    if (framed.empty())
        return pause();
    const std::optional<e2e::Window> chosen = toClose(framed);
    if (!chosen)
        return keyboard_.singleKey();
    clickCloseButton(*chosen);
}

// Shared by closeButton() and onBlockedMain(). The button's place is asked for just before the
// click, as the window may have moved or closed since it was listed.
void Mouse::clickCloseButton(const e2e::Window& which)
{
    const std::optional<QPoint> at = scene_.desktop.closeButton(which);
    if (!at)
        return keyboard_.singleKey(); // closed meanwhile
    if (which.id == scene_.windows.mainId())
        scene_.ends.closedMain();
    scene_.log.note(
        QStringLiteral("click the close button of \"%1\" at %2,%3").arg(which.name).arg(at->x()).arg(at->y()));
    // Closing a box from its title bar is recorded as an answer of No, the same record that Escape
    // makes in Playable.
    scene_.ends.answeredNo();
    scene_.tools.run({QStringLiteral("mousemove"), QString::number(at->x()), QString::number(at->y()),
        QStringLiteral("click"), QStringLiteral("1")});
    ++scene_.tally.clicks;
}

void Mouse::closeByManager()
{
    scene_.windows.refresh();
    const std::optional<e2e::Window> which = toClose(scene_.windows.all());
    if (!which)
        return keyboard_.singleKey();
    if (which->id == scene_.windows.mainId())
        scene_.ends.closedMain();
    scene_.log.note(QStringLiteral("close \"%1\" by the window manager").arg(which->name));
    // With -i wmctrl takes the window by its id rather than its title, so two windows of the same
    // name cannot be confused; id 27262983 is passed as 0x1a00007.
    scene_.tools.run({QStringLiteral("-i"), QStringLiteral("-c"), QStringLiteral("0x%1").arg(which->id, 0, 16)},
        QStringLiteral("wmctrl"));
    ++scene_.tally.windowCommands;
}

void Mouse::minimise()
{
    std::optional<e2e::Window> which;
    if (!someWindow(&which))
        return pause();
    scene_.log.note(QStringLiteral("minimise \"%1\"").arg(which->name));
    scene_.tools.run({QStringLiteral("windowminimize"), QString::number(which->id)});
    ++scene_.tally.windowCommands;
}

// Draws from the hidden windows only. When none is hidden the turn goes to activateOrLeave(), so
// it still yields an input.
void Mouse::restore()
{
    const std::vector<unsigned long> hidden = scene_.windows.hidden();
    if (hidden.empty())
        return activateOrLeave();
    scene_.windows.bringBack(scene_.dice.pick(hidden));
}

void Mouse::activateOrLeave()
{
    std::optional<e2e::Window> which;
    // One time in three the desktop is chosen outright and no window is drawn; otherwise it is
    // chosen only when there is no window.
    if (scene_.dice.pick(3) == 0 || !someWindow(&which)) {
        // Two pixels in from the bottom right corner, 1022,766 on a 1024x768 screen, where a
        // window is least likely to lie.
        const QSize screen = scene_.desktop.screenSize();
        scene_.log.note(QStringLiteral("focus to the desktop"));
        scene_.tools.run({QStringLiteral("mousemove"), QString::number(screen.width() - 2),
            QString::number(screen.height() - 2), QStringLiteral("click"), QStringLiteral("1")});
        ++scene_.tally.clicks;
        return;
    }
    scene_.log.note(QStringLiteral("activate \"%1\"").arg(which->name));
    scene_.tools.run({QStringLiteral("windowactivate"), QString::number(which->id)});
    ++scene_.tally.windowCommands;
}

void Mouse::pause()
{
    // From 300 to 1999 ms, during which this thread sends no input.
    const int ms = 300 + scene_.dice.pick(1700);
    scene_.log.note(QStringLiteral("hands off %1 ms").arg(ms));
    QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace storm
