// SPDX-License-Identifier: MIT
// The program's windows as the storm sees them, and bringing back those the window manager keeps off the screen.
#include "desktops/random/Windows.h"

#include "desktops/random/Ends.h"
#include "desktops/random/Log.h"
#include "desktops/random/Tally.h"
#include "desktops/random/Tools.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace storm {

using namespace std::chrono_literals;

std::set<unsigned long> Windows::ids(const std::vector<e2e::Window>& all)
{
    std::set<unsigned long> set;
    for (const e2e::Window& w : all)
        set.insert(w.id);
    return set;
}

QString Windows::names(const std::vector<e2e::Window>& all)
{
    QStringList list;
    for (const e2e::Window& w : all)
        list << QLatin1Char('"') + w.name + QLatin1Char('"');
    return list.isEmpty() ? QStringLiteral("none") : list.join(QStringLiteral(", "));
}

Windows::Kind Windows::kindOf(const e2e::Window& w)
{
    if (w.name != QLatin1String("Blobrush"))
        return Kind::Other;
    const QStringList types = desktop_.property(w.id, QStringLiteral("_NET_WM_WINDOW_TYPE")).value_or(QStringList{});
    if (types.contains(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")))
        return Kind::ErrorBox;
    if (types.contains(QLatin1String("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"))
        || types.contains(QLatin1String("_NET_WM_WINDOW_TYPE_POPUP_MENU")))
        return Kind::Menu;
    const bool normal = types.isEmpty() || types.contains(QLatin1String("_NET_WM_WINDOW_TYPE_NORMAL"));
    // A menu that the keyboard reached from its neighbour on the menu bar (Left from Help) may say no more than
    // "normal"; that no window manager manages it tells it from the main window.
    if (normal)
        return w.popup ? Kind::Menu : Kind::Main;
    return Kind::Other;
}

std::optional<e2e::Window> Windows::mainWindow(const std::vector<e2e::Window>& all)
{
    for (const e2e::Window& w : all)
        if (kindOf(w) == Kind::Main)
            return w;
    return std::nullopt;
}

void Windows::refresh()
{
    windows_ = desktop_.windows();
    // A menu left open takes the next keys: Return may choose Game > Exit. An end-of-match box left open takes
    // them too: Escape answers No, and the keys that move its focus and press a button may as well.
    if (std::any_of(windows_.begin(), windows_.end(), [&](const e2e::Window& w) { return kindOf(w) == Kind::Menu; }))
        ends_.usedGameMenu();
    if (std::any_of(
            windows_.begin(), windows_.end(), [](const e2e::Window& w) { return w.name == QLatin1String("Confirm"); }))
        ends_.answeredNo();
    // Which of the program's windows the storm reached, counted as they appear.
    std::set<QString> open;
    for (const e2e::Window& w : windows_)
        if (w.name != QLatin1String("Blobrush"))
            open.insert(w.name.trimmed().isEmpty() ? QStringLiteral("splash") : w.name);
    for (const QString& name : open)
        if (!wasOpen_.count(name))
            ++tally_.opened[name];
    wasOpen_ = open;
    bool errorBox = false;
    for (const e2e::Window& w : windows_)
        switch (kindOf(w)) {
        case Kind::Main: mainId_ = w.id; break;
        case Kind::ErrorBox: errorBox = true; break;
        case Kind::Menu:
        case Kind::Other: break;
        }
    if (errorBox && !errorBoxSeen_) {
        errorBoxSeen_ = true;
        ++tally_.errorBoxes;
        const QString shot = log_.keepScreenshot();
        ADD_FAILURE() << "the error box is open: a handler failed\nscreenshot: " << shot.toStdString() << log_.recent();
    }
}

void Windows::forget()
{
    mainId_ = 0;
    errorBoxSeen_ = false;
    windows_.clear();
    wasOpen_.clear();
}

void Windows::lost(unsigned long id)
{
    windows_.clear();
    if (id == mainId_)
        mainId_ = 0;
}

std::vector<unsigned long> Windows::managed()
{
    std::vector<unsigned long> ids = desktop_.stacking();
    if (ids.empty())
        for (const QString& id : desktop_.property(0, QStringLiteral("_NET_CLIENT_LIST")).value_or(QStringList()))
            ids.push_back(id.toULong(nullptr, 0));
    return ids;
}

std::vector<unsigned long> Windows::hidden()
{
    std::vector<unsigned long> hidden;
    const QString pid = QString::number(desktop_.programId());
    for (const unsigned long id : managed()) {
        const std::optional<QStringList> owner = desktop_.property(id, QStringLiteral("_NET_WM_PID"));
        if (owner && owner->value(0) == pid && !desktop_.viewable(id))
            hidden.push_back(id);
    }
    return hidden;
}

void Windows::bringBack(unsigned long id)
{
    const std::optional<QStringList> state = desktop_.property(id, QStringLiteral("_NET_WM_STATE"));
    if (state && state->contains(QLatin1String("_NET_WM_STATE_SHADED"))) {
        log_.note(QStringLiteral("roll %1 down from its title bar").arg(id));
        tools_.run({QStringLiteral("-i"), QStringLiteral("-r"), QStringLiteral("0x%1").arg(id, 0, 16),
                       QStringLiteral("-b"), QStringLiteral("remove,shaded")},
            QStringLiteral("wmctrl"));
        ++tally_.windowCommands;
    }
    log_.note(QStringLiteral("restore %1 from the task bar").arg(id));
    tools_.run({QStringLiteral("windowactivate"), QString::number(id)});
    ++tally_.windowCommands;
}

void Windows::restoreMinimised()
{
    const std::vector<unsigned long> away = hidden();
    for (const unsigned long id : away)
        bringBack(id);
    if (!away.empty())
        e2e::waitUntil([&] { return hidden().empty(); }, 5s);
}

} // namespace storm
