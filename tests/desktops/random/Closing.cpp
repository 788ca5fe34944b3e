// SPDX-License-Identifier: MIT
// The storm's ways of closing windows: the window manager, the title bar's button, Alt+F4,
// and a dialog closed after clicks on the main window it blocks.
#include "desktops/random/Storm.h"

namespace storm {

// Each candidate is equally likely, but the main window, once drawn, is spared two times in three.
// With it and one dialog, the main window is chosen 1 time in 6, the dialog 1 in 2, and 1 in 3
// gives nothing, for which the callers send a single key instead.
std::optional<e2e::Window> Storm::toClose(const std::vector<e2e::Window>& candidates)
{
    if (candidates.empty())
        return std::nullopt;
    const e2e::Window& which = pick(candidates);
    if (which.id == mainId_ && pick(3) != 0)
        return std::nullopt;
    return which;
}

void Storm::closeByManager()
{
    refreshWindows();
    const std::optional<e2e::Window> which = toClose(windows_);
    if (!which)
        return singleKey();
    if (which->id == mainId_)
        closedMainAt_ = Clock::now();
    note(QStringLiteral("close \"%1\" by the window manager").arg(which->name));
    // With -i wmctrl takes the window by its number, not by its title, which several windows may
    // share; id 255 goes out as 0xff.
    xdo({QStringLiteral("-i"), QStringLiteral("-c"), QStringLiteral("0x%1").arg(which->id, 0, 16)},
        QStringLiteral("wmctrl"));
    ++windowCommands_;
}

void Storm::closeButton()
{
    refreshWindows();
    std::vector<e2e::Window> framed;
    for (const e2e::Window& w : windows_)
        if (desktop_.frameExtents(w.id))
            framed.push_back(w);
    // Past this check, toClose() comes back empty only when it spares the main window.
    if (framed.empty())
        return pause();
    const std::optional<e2e::Window> chosen = toClose(framed);
    if (!chosen)
        return singleKey();
    clickCloseButton(*chosen);
}

void Storm::clickCloseButton(const e2e::Window& which)
{
    const std::optional<QPoint> at = desktop_.closeButton(which);
    if (!at)
        return singleKey(); // closed meanwhile
    if (which.id == mainId_)
        closedMainAt_ = Clock::now();
    note(QStringLiteral("click the close button of \"%1\" at %2,%3").arg(which.name).arg(at->x()).arg(at->y()));
    // Noted whichever window is clicked, as a click may also answer the end-of-match box.
    answerNoAt_ = Clock::now();
    xdo({QStringLiteral("mousemove"), QString::number(at->x()), QString::number(at->y()), QStringLiteral("click"),
        QStringLiteral("1")});
    ++clicks_;
}

void Storm::onBlockedMain()
{
    refreshWindows();
    const std::optional<e2e::Window> main = mainWindow(windows_);
    std::vector<e2e::Window> dialogs;
    for (const e2e::Window& w : windows_)
        if (kindOf(w) == Kind::Other && desktop_.frameExtents(w.id))
            dialogs.push_back(w);
    if (!main || dialogs.empty())
        return click();
    std::vector<QRect> over;
    for (const e2e::Window& w : dialogs)
        over.push_back(desktop_.frame(w).value_or(w.geometry));
    QPoint at;
    // Looks for a point of the main window that no dialog's frame covers. If ten draws all fail,
    // the last one is used, though a dialog lies over it.
    for (int tries = 0; tries < 10; ++tries) {
        at = somewhereIn(main->geometry);
        if (std::none_of(over.begin(), over.end(), [&](const QRect& r) { return r.contains(at); }))
            break;
    }
    // One time in three the wheel turns 1 to 5 notches (X button 4 is up, 5 is down); otherwise
    // one click, right one time in four, else left. That makes 1/3 wheel, 1/6 right and 1/2 left.
    const bool wheel = pick(3) == 0;
    const int button = wheel ? 4 + pick(2) : pick(4) == 0 ? 3 : 1;
    const int times = wheel ? 1 + pick(5) : 1;
    note(QStringLiteral("%1 %2x button %3 on the blocked main window at %4,%5")
             .arg(wheel ? QStringLiteral("wheel") : QStringLiteral("click"))
             .arg(times)
             .arg(button)
             .arg(at.x())
             .arg(at.y()));
    xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
        QStringLiteral("--repeat"), QString::number(times), QStringLiteral("--delay"), QStringLiteral("20"),
        QString::number(button)});
    (wheel ? wheel_ : clicks_) += times;
    // The dialogs were listed before the clicks, so the one drawn may be gone by now;
    // clickCloseButton() then sends a key.
    if (pick(2) == 0)
        clickCloseButton(pick(dialogs));
}

void Storm::altF4()
{
    if (pick(3) != 0)
        return singleKey();
    // Noted without looking at which window has the keyboard, so an Alt+F4 that reaches a dialog
    // counts too.
    closedMainAt_ = Clock::now();
    sendKeys({QStringLiteral("alt+F4")}, 0, QStringLiteral("key alt+F4"));
}

} // namespace storm
