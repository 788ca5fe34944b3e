// SPDX-License-Identifier: MIT
// What the Wayland session test reads: see Kit.h.
#include "wayland/e2e/Kit.h"

#include "support/desktop/Game.h"
#include "support/desktop/WaylandLog.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <iostream>

using namespace std::chrono_literals;

namespace wayland {

void PrintTo(const Session& s, std::ostream* out) { *out << s.name; }

// Points come out row by row from the top, left to right, and greenMargin relies on that order to
// find the topmost block first. The loops run over `a`'s size, so `b` must be at least as large.
std::vector<QPoint> differences(const QImage& a, const QImage& b)
{
    std::vector<QPoint> found;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                found.emplace_back(x, y);
    return found;
}

std::size_t unchanged(const std::vector<QPoint>& points, const QImage& shot, const QImage& was)
{
    return std::count_if(points.begin(), points.end(), [&](QPoint p) { return shot.pixel(p) == was.pixel(p); });
}

// Every change restarts the quarter second. The result of the wait is ignored: if the screen never
// rests before the wait gives up, the caller still gets the latest picture, so a settled screen is
// not guaranteed.
QImage settled(e2e::Desktop& desktop)
{
    QImage last = desktop.screenshot();
    auto since = std::chrono::steady_clock::now();
    e2e::waitUntil([&] {
        QImage now = desktop.screenshot();
        if (now != last) {
            last = std::move(now);
            since = std::chrono::steady_clock::now();
            return false;
        }
        return std::chrono::steady_clock::now() - since >= 250ms;
    });
    return last;
}

std::optional<QPoint> greenMargin(const QImage& before, const QImage& shot)
{
    const e2e::Rgb green{0, 128, 0};
    for (const QPoint p : differences(before, shot)) {
        // A block starting here must fit in the picture: in a shot 100 pixels wide, x may be at
        // most 94.
        if (!shot.rect().contains(QRect(p, QSize(6, 6))))
            continue;
        // Only the block's top left pixel has to differ from `before`; the other 35 need only be
        // green.
        bool allGreen = true;
        for (int dy = 0; dy < 6 && allGreen; ++dy)
            for (int dx = 0; dx < 6 && allGreen; ++dx)
                allGreen = e2e::rgbAt(shot, p + QPoint(dx, dy)) == green;
        if (allGreen)
            return p + QPoint(3, 3);
    }
    return std::nullopt;
}

unsigned long onXWayland(e2e::Desktop& desktop, const QString& title)
{
    const QString display = desktop.xwaylandDisplay();
    for (const unsigned long id : desktop.programWindowsOn(display)) {
        // The property reads as a quoted string, so the title Options is compared with "Options",
        // quotes included.
        const std::optional<QStringList> name = desktop.property(id, QStringLiteral("WM_NAME"), display);
        if (name && !name->isEmpty() && name->front() == QLatin1Char('"') + title + QLatin1Char('"'))
            return id;
    }
    return 0;
}

long peakMemoryKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // From "VmHWM:   51234 kB" the label's six characters and the padding are dropped, and the
    // number before the space, 51234, is kept. Without such a line the result is -1.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

bool openGameMenu(e2e::Desktop& desktop, const Session& session, const QImage& before)
{
    // Any changed pixel counts as the menu here, so `before` must show the settled screen with no
    // menu open.
    if (session.withXWayland) {
        desktop.key({QStringLiteral("alt+g")});
        return e2e::waitUntil([&] { return desktop.screenshot() != before; });
    }
    return openMenu(desktop, QStringLiteral("alt+g"));
}

bool openMenu(e2e::Desktop& desktop, const QString& keys)
{
    for (int refused = 0; refused < 3; ++refused) {
        // Counted before the keys are sent, so that a popup already in the log is not taken for
        // the answer to this press.
        const int asked = e2e::popupsAsked(desktop.programErrors());
        desktop.key({keys});
        e2e::Popup popup = e2e::Popup::None;
        const bool answered = e2e::waitUntil([&] {
            const QString log = desktop.programErrors();
            popup = e2e::popupsAsked(log) > asked ? e2e::lastPopup(log) : e2e::Popup::None;
            return popup == e2e::Popup::Shown || popup == e2e::Popup::Dismissed;
        });
        // No answer in time fails at once; only a dismissed popup leads to another press, three
        // presses at most.
        if (!answered || popup == e2e::Popup::Shown)
            return answered;
        std::cout << "weston refused the menu: " << keys.toStdString() << " again\n";
    }
    return false;
}

} // namespace wayland
