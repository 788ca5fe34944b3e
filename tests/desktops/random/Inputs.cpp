// SPDX-License-Identifier: MIT
// The storm's inputs: keys, chords, menus, bursts, clicks, the wheel, minimising and restoring.
#include "desktops/random/Storm.h"

#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <iostream>

namespace storm {

namespace {

// Keys a player's hands reach, as xdotool names them.
const std::vector<QString> kGameKeys{QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Up"),
    QStringLiteral("Down"), QStringLiteral("r"), QStringLiteral("f"), QStringLiteral("d"), QStringLiteral("g"),
    QStringLiteral("p")};

const std::vector<QString> kOtherKeys{QStringLiteral("Return"), QStringLiteral("Escape"), QStringLiteral("Tab"),
    QStringLiteral("space"), QStringLiteral("shift+Tab"), QStringLiteral("BackSpace"), QStringLiteral("Home"),
    QStringLiteral("End"), QStringLiteral("Prior"), QStringLiteral("Next"), QStringLiteral("Delete"),
    QStringLiteral("KP_Enter"), QStringLiteral("Menu"), QStringLiteral("F10"), QStringLiteral("F1"),
    QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"), QStringLiteral("F5"), QStringLiteral("F6"),
    QStringLiteral("F9"), QStringLiteral("F11"), QStringLiteral("F12"), QStringLiteral("Shift_L"),
    QStringLiteral("Control_L"), QStringLiteral("Alt_L")};

// The menus' access letters and what moves about in them.
const std::vector<QString> kMenuKeys{QStringLiteral("n"), QStringLiteral("o"), QStringLiteral("e"), QStringLiteral("a"),
    QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("y"), QStringLiteral("Down"), QStringLiteral("Up"),
    QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Return"), QStringLiteral("Escape"),
    QStringLiteral("Tab"), QStringLiteral("space")};

} // namespace

int Storm::xdo(const QStringList& arguments, const QString& program)
{
    support::RunOptions options;
    options.environment.insert(QStringLiteral("DISPLAY"), desktop_.display());
    options.deadline = 60s;
    options.merged = true;
    ++toolRuns_;
    const support::Ran ran = support::run(program, arguments, options);
    if (!ran.ended && QStandardPaths::findExecutable(program).isEmpty())
        throw std::runtime_error(QString(program + QStringLiteral(" does not start")).toStdString());
    if (ran.code != 0)
        ++failedTools_;
    return ran.code;
}

std::optional<QRect> Storm::someWindow(std::optional<e2e::Window>* which)
{
    refreshWindows();
    if (windows_.empty())
        return std::nullopt;
    const e2e::Window& w = pick(windows_);
    if (which)
        *which = w;
    return desktop_.frame(w).value_or(w.geometry);
}

QPoint Storm::somewhereIn(QRect r)
{
    return QPoint(r.x() + pick(std::max(1, r.width())), r.y() + pick(std::max(1, r.height())));
}

void Storm::mayEnd(const QStringList& keys)
{
    bool focusMoved = false;
    for (const QString& key : keys) {
        const QString k = key.toLower();
        // In the end-of-match box an arrow or Tab may move the focus to No, and Return, Enter or space then
        // press it: all within one action when the box opens during it.
        if (focusMoved
            && (k == QLatin1String("return") || k == QLatin1String("kp_enter") || k == QLatin1String("space")))
            answerNoAt_ = Clock::now();
        if (k == QLatin1String("tab") || k == QLatin1String("shift+tab") || k == QLatin1String("left")
            || k == QLatin1String("right") || k == QLatin1String("up") || k == QLatin1String("down"))
            focusMoved = true;
        // Any open menu reaches the Game menu: Left and Right walk along the bar, from Help too.
        const bool opensMenu = k.startsWith(QLatin1String("alt+"))
            && (k.endsWith(QLatin1String("+g")) || k.endsWith(QLatin1String("+h")));
        if (k == QLatin1String("f10") || opensMenu)
            gameMenuAt_ = Clock::now();
        if (k == QLatin1String("escape") || k == QLatin1String("n")
            || (k.startsWith(QLatin1String("alt+")) && k.endsWith(QLatin1String("+n"))))
            answerNoAt_ = Clock::now();
        if (k == QLatin1String("alt+f4"))
            closedMainAt_ = Clock::now();
    }
}

void Storm::sendKeys(const QStringList& keys, int delay, const QString& what)
{
    note(what);
    mayEnd(keys);
    xdo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delay)} + keys);
    keys_ += keys.size();
}

void Storm::singleKey()
{
    const QString key = pick(3) > 0 ? pick(kGameKeys) : pick(kOtherKeys);
    sendKeys({key}, 0, QStringLiteral("key ") + key);
}

void Storm::altChord()
{
    static const std::vector<QString> with{QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("p"),
        QStringLiteral("r"), QStringLiteral("f"), QStringLiteral("d"), QStringLiteral("n"), QStringLiteral("o"),
        QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("e"), QStringLiteral("y"), QStringLiteral("Left"),
        QStringLiteral("Right"), QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Return"),
        QStringLiteral("Escape"), QStringLiteral("1"), QStringLiteral("F10")};
    const QString key = (pick(3) == 0 ? QStringLiteral("alt+shift+") : QStringLiteral("alt+")) + pick(with);
    sendKeys({key}, 0, QStringLiteral("key ") + key);
}

void Storm::menuWalk()
{
    static const std::vector<QString> openers{QStringLiteral("alt+g"), QStringLiteral("alt+h"), QStringLiteral("F10")};
    QStringList keys{pick(openers)};
    for (int n = 1 + pick(4); n > 0; --n)
        keys << pick(kMenuKeys);
    sendKeys(keys, 30 + pick(120), QStringLiteral("keys ") + keys.join(QLatin1Char(' ')));
}

void Storm::openDialog()
{
    static const std::vector<QStringList> routes{{QStringLiteral("alt+g"), QStringLiteral("o")},
        {QStringLiteral("alt+h"), QStringLiteral("a")},
        {QStringLiteral("alt+g"), QStringLiteral("n"), QStringLiteral("Return")},
        {QStringLiteral("alt+g"), QStringLiteral("n"), QStringLiteral("Down"), QStringLiteral("Return")},
        {QStringLiteral("F10"), QStringLiteral("Right"), QStringLiteral("Return")}};
    const QStringList& keys = pick(routes);
    sendKeys(keys, 100, QStringLiteral("keys ") + keys.join(QLatin1Char(' ')));
}

void Storm::heldKey()
{
    const QString key = pick(4) > 0 ? pick(kGameKeys) : pick(kOtherKeys);
    const int hold = 200 + pick(1300);
    note(QStringLiteral("key %1 held %2 ms").arg(key).arg(hold));
    mayEnd({key});
    xdo({QStringLiteral("keydown"), key});
    QThread::msleep(static_cast<unsigned long>(hold));
    xdo({QStringLiteral("keyup"), key});
    // The server repeats a held key about 25 times a second after a short delay.
    keys_ += 1 + std::max(0, (hold - 660) / 40);
}

void Storm::burst()
{
    QStringList keys;
    const bool withOthers = pick(2) == 0;
    for (int n = 0; n < 1000; ++n)
        keys << (withOthers && pick(20) == 0 ? pick(kOtherKeys) : pick(kGameKeys));
    sendKeys(keys, pick(3),
        QStringLiteral("burst of 1000 keys%1, first %2")
            .arg(withOthers ? QStringLiteral(" with others") : QString())
            .arg(keys.mid(0, 12).join(QLatin1Char(' '))));
}

void Storm::click()
{
    std::optional<e2e::Window> which;
    std::optional<QRect> frame = someWindow(&which);
    // Now and then the desktop around the windows.
    const bool desktop = !frame || pick(10) == 0;
    const QPoint at = desktop ? somewhereIn(QRect(QPoint(0, 0), desktop_.screenSize())) : somewhereIn(*frame);
    const int button = pick(10) < 7 ? 1 : (pick(2) == 0 ? 2 : 3);
    const int times = pick(5) == 0 ? 2 : 1;
    note(QStringLiteral("click %1x button %2 at %3,%4 on %5")
             .arg(times)
             .arg(button)
             .arg(at.x())
             .arg(at.y())
             .arg(desktop ? QStringLiteral("the desktop") : QLatin1Char('"') + which->name + QLatin1Char('"')));
    clickedMayEnd(which, desktop, at);
    xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
        QStringLiteral("--repeat"), QString::number(times), QString::number(button)});
    clicks_ += times;
}

void Storm::clickedMayEnd(const std::optional<e2e::Window>& which, bool onDesktop, QPoint at)
{
    gameMenuAt_ = answerNoAt_ = Clock::now();
    if (!onDesktop && which && which->id == mainId_ && at.y() < which->geometry.top())
        closedMainAt_ = Clock::now();
}

void Storm::wheel()
{
    std::optional<e2e::Window> which;
    const std::optional<QRect> frame = someWindow(&which);
    if (!frame)
        return pause();
    const QPoint at = somewhereIn(*frame);
    const int button = pick(2) == 0 ? 4 : 5;
    const int steps = 1 + pick(10);
    note(QStringLiteral("wheel %1 x%2 at %3,%4 on \"%5\"")
             .arg(button == 4 ? QStringLiteral("up") : QStringLiteral("down"))
             .arg(steps)
             .arg(at.x())
             .arg(at.y())
             .arg(which->name));
    xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
        QStringLiteral("--repeat"), QString::number(steps), QStringLiteral("--delay"), QStringLiteral("20"),
        QString::number(button)});
    wheel_ += steps;
}

void Storm::minimise()
{
    std::optional<e2e::Window> which;
    if (!someWindow(&which))
        return pause();
    note(QStringLiteral("minimise \"%1\"").arg(which->name));
    xdo({QStringLiteral("windowminimize"), QString::number(which->id)});
    ++windowCommands_;
}

void Storm::restore()
{
    const std::vector<unsigned long> hidden = hiddenWindows();
    if (hidden.empty())
        return activateOrLeave();
    bringBack(pick(hidden));
}

void Storm::activateOrLeave()
{
    std::optional<e2e::Window> which;
    if (pick(3) == 0 || !someWindow(&which)) {
        note(QStringLiteral("focus to the desktop"));
        xdo({QStringLiteral("mousemove"), QString::number(desktop_.screenSize().width() - 2),
            QString::number(desktop_.screenSize().height() - 2), QStringLiteral("click"), QStringLiteral("1")});
        ++clicks_;
        return;
    }
    note(QStringLiteral("activate \"%1\"").arg(which->name));
    xdo({QStringLiteral("windowactivate"), QString::number(which->id)});
    ++windowCommands_;
}

void Storm::pause()
{
    const int ms = 300 + pick(1700);
    note(QStringLiteral("hands off %1 ms").arg(ms));
    QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace storm
