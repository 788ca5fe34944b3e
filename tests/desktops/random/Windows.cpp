// SPDX-License-Identifier: MIT
// The program's windows as the storm sees them: which are open and what they are, which the
// window manager keeps off the screen, and bringing those back.
#include "desktops/random/Storm.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace storm {

std::set<unsigned long> Storm::ids(const std::vector<e2e::Window>& all)
{
    std::set<unsigned long> set;
    for (const e2e::Window& w : all)
        set.insert(w.id);
    return set;
}

QString Storm::names(const std::vector<e2e::Window>& all)
{
    QStringList list;
    for (const e2e::Window& w : all)
        list << QLatin1Char('"') + w.name + QLatin1Char('"');
    return list.isEmpty() ? QStringLiteral("none") : list.join(QStringLiteral(", "));
}

Storm::Kind Storm::kindOf(const e2e::Window& w)
{
    if (w.name != QLatin1String("Blobrush"))
        return Kind::Other;
    const QStringList types = desktop_.property(w.id, QStringLiteral("_NET_WM_WINDOW_TYPE")).value_or(QStringList{});
    if (types.contains(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")))
        return Kind::ErrorBox;
    if (types.contains(QLatin1String("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"))
        || types.contains(QLatin1String("_NET_WM_WINDOW_TYPE_POPUP_MENU")))
        return Kind::Menu;
    if (types.isEmpty() || types.contains(QLatin1String("_NET_WM_WINDOW_TYPE_NORMAL")))
        return Kind::Main;
    return Kind::Other;
}

std::optional<e2e::Window> Storm::mainWindow(const std::vector<e2e::Window>& all)
{
    for (const e2e::Window& w : all)
        if (kindOf(w) == Kind::Main)
            return w;
    return std::nullopt;
}

void Storm::refreshWindows()
{
    windows_ = desktop_.windows();
    // A menu left open takes the next keys: Return may choose Game > Exit. An end-of-match box left open takes
    // them too: Escape answers No, and the keys that move its focus and press a button may as well.
    if (std::any_of(windows_.begin(), windows_.end(), [&](const e2e::Window& w) { return kindOf(w) == Kind::Menu; }))
        gameMenuAt_ = Clock::now();
    if (std::any_of(
            windows_.begin(), windows_.end(), [](const e2e::Window& w) { return w.name == QLatin1String("Confirm"); }))
        answerNoAt_ = Clock::now();
    // Which of the program's windows the storm reached, counted as they appear.
    std::set<QString> open;
    for (const e2e::Window& w : windows_)
        if (w.name != QLatin1String("Blobrush"))
            open.insert(w.name.trimmed().isEmpty() ? QStringLiteral("splash") : w.name);
    for (const QString& name : open)
        if (!wasOpen_.count(name))
            ++opened_[name];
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
        ++errorBoxes_;
        const QString shot = keepScreenshot();
        ADD_FAILURE() << "the error box is open: a handler failed\nscreenshot: " << shot.toStdString() << recent();
    }
}

std::vector<unsigned long> Storm::managedWindows()
{
    std::vector<unsigned long> ids = desktop_.stacking();
    if (ids.empty())
        for (const QString& id : desktop_.property(0, QStringLiteral("_NET_CLIENT_LIST")).value_or(QStringList()))
            ids.push_back(id.toULong(nullptr, 0));
    return ids;
}

std::vector<unsigned long> Storm::hiddenWindows()
{
    std::vector<unsigned long> hidden;
    const QString pid = QString::number(desktop_.programId());
    for (const unsigned long id : managedWindows()) {
        const std::optional<QStringList> owner = desktop_.property(id, QStringLiteral("_NET_WM_PID"));
        if (owner && owner->value(0) == pid && !desktop_.viewable(id))
            hidden.push_back(id);
    }
    return hidden;
}

void Storm::bringBack(unsigned long id)
{
    const std::optional<QStringList> state = desktop_.property(id, QStringLiteral("_NET_WM_STATE"));
    if (state && state->contains(QLatin1String("_NET_WM_STATE_SHADED"))) {
        note(QStringLiteral("roll %1 down from its title bar").arg(id));
        xdo({QStringLiteral("-i"), QStringLiteral("-r"), QStringLiteral("0x%1").arg(id, 0, 16), QStringLiteral("-b"),
                QStringLiteral("remove,shaded")},
            QStringLiteral("wmctrl"));
        ++windowCommands_;
    }
    note(QStringLiteral("restore %1 from the task bar").arg(id));
    xdo({QStringLiteral("windowactivate"), QString::number(id)});
    ++windowCommands_;
}

void Storm::restoreMinimised()
{
    const std::vector<unsigned long> hidden = hiddenWindows();
    for (const unsigned long id : hidden)
        bringBack(id);
    if (!hidden.empty())
        e2e::waitUntil([&] { return hiddenWindows().empty(); }, 5s);
}

} // namespace storm
