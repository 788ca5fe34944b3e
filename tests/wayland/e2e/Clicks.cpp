// SPDX-License-Identifier: MIT
// Clicks on the program's own title bars, and what they made the program ask of the compositor.
#include "wayland/e2e/Clicks.h"

#include "support/desktop/Game.h"
#include "support/desktop/WaylandLog.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>

namespace wayland {

namespace {

constexpr e2e::Rgb kGreen{0, 128, 0};
const QRegularExpression kPointerEnters(QStringLiteral("wl_pointer@\\d+\\.enter\\("));
// A press of the first button, then a new picture of a window.
const QRegularExpression kCommitAfterPress(
    QStringLiteral("wl_pointer@\\d+\\.button\\(\\d+, \\d+, 272, 1\\)[\\s\\S]*wl_surface@\\d+\\.commit\\("));

} // namespace

QPoint farCorner(e2e::Desktop& desktop)
{
    return QPoint(desktop.screenSize().width() - 1, desktop.screenSize().height() - 1);
}

const char* nameOf(Answer a)
{
    switch (a) {
    case Answer::None: return "nothing";
    case Answer::Move: return "move";
    case Answer::Minimize: return "minimise";
    case Answer::Close: return "close";
    case Answer::Maximize: return "maximise";
    }
    return "?";
}

Answer answerIn(const QString& log, const QString& toplevel)
{
    const auto asked
        = [&](const char* request) { return log.contains(toplevel + QLatin1Char('.') + QLatin1String(request)); };
    if (asked("set_maximized("))
        return Answer::Maximize;
    if (asked("destroy("))
        return Answer::Close;
    if (asked("set_minimized("))
        return Answer::Minimize;
    if (asked("move("))
        return Answer::Move;
    return Answer::None;
}

Hit sweep(e2e::Desktop& desktop, const QRect& bar, const QString& title, int fromX, int step)
{
    const QString toplevel = e2e::toplevelTitled(desktop.programErrors(), title);
    EXPECT_FALSE(toplevel.isEmpty()) << "no toplevel is titled \"" << title.toStdString() << '"';
    for (int x = fromX; x < bar.right(); x += step) {
        const QPoint at(x, bar.center().y());
        // Nested Mutter tells a client where the pointer enters its window, but not where it moves inside it: a click
        // there would reach the window where the pointer came in. So the pointer leaves the program's windows, for
        // the screen's far corner, and comes in again where the click goes; the click waits until the window has
        // seen it come.
        desktop.movePointer(farCorner(desktop));
        qsizetype from = desktop.programErrors().size();
        desktop.movePointer(at);
        EXPECT_TRUE(e2e::waitUntil([&] { return desktop.programErrors().indexOf(kPointerEnters, from) >= 0; }))
            << "the pointer coming to x " << x - bar.left() << " of the title bar does not reach the program";
        // Held until the window has answered the press, as a player's finger holds it: a press on the bar asks for
        // a move at once, one on a button draws it pressed.
        from = desktop.programErrors().size();
        desktop.holdButton(true);
        EXPECT_TRUE(e2e::waitUntil([&] {
            const QString since = desktop.programErrors().mid(from);
            return since.contains(QLatin1String(".move(")) || kCommitAfterPress.match(since).hasMatch();
        })) << "the window does not answer a press at x "
            << x - bar.left() << " of its title bar";
        desktop.holdButton(false);
        Answer answer = Answer::None;
        e2e::waitUntil([&] {
            answer = answerIn(desktop.programErrors().mid(from), toplevel);
            return answer != Answer::None || !desktop.programRunning();
        });
        if (answer == Answer::None)
            ADD_FAILURE() << "a click at x " << x - bar.left() << " of the title bar of \"" << title.toStdString()
                          << "\" did nothing";
        if (answer != Answer::Move)
            return {answer, x};
    }
    return {Answer::None, bar.right()};
}

std::optional<QPoint> dialogClient(const QImage& shot, int width)
{
    for (int y = 1; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x <= shot.width(); ++x) {
            if (x < shot.width() && e2e::rgbAt(shot, QPoint(x, y)) == kGreen) {
                ++run;
                continue;
            }
            const int left = x - run;
            if (run == width && e2e::rgbAt(shot, QPoint(left + width / 2, y - 1)) != kGreen)
                return QPoint(left, y);
            run = 0;
        }
    }
    return std::nullopt;
}

bool alike(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8
        && std::abs(qBlue(a) - qBlue(b)) <= 8;
}

} // namespace wayland
