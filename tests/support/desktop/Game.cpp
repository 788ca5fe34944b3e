// SPDX-License-Identifier: MIT
// The game as the players see it on the test desktop: launched past its splash, and its menus chosen by keys. What
// the screen shows of it is read in GameScreen.cpp.
#include "support/desktop/Game.h"
#include "support/desktop/DesktopDetail.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace e2e {

using namespace detail;

// Drives the program by keys on the desktop and judges each step by polling window lists and
// screenshots. launch() records the splash window, then either way of closing the splash fills
// main_ and menuBar_, which the later steps use to find the client area on the screen. Setup steps
// throw through fail() when the expected picture does not come, while startPlaying() and
// stopPlaying() hand the outcome back to the caller.
Game::Game(Desktop& desktop, int scale)
    : desktop_(desktop)
    , scale_(scale)
{
}

Window Game::launch(const QStringList& environment)
{
    desktop_.startProgram(
        (scale_ == 1 ? QStringList{} : QStringList{QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale_)}) + environment);
    std::optional<Window> first;
    const bool shown = waitUntil([&] {
        // Checked on every try, so a program that has ended fails the test at once instead of
        // using up the wait.
        if (!desktop_.programRunning())
            fail(QStringLiteral("the program ended before showing a window"));
        const std::vector<Window> all = desktop_.windows();
        if (!all.empty())
            first = all.front();
        return first.has_value();
    });
    if (!shown)
        fail(QStringLiteral("the program shows no window"));
    splash_ = first->id;
    return *first;
}

void Game::closeSplash()
{
    awaitSplashKeyboard();
    desktop_.key({QStringLiteral("Return")});
    // The main window is the one as wide as its client area; its height adds the menu bar.
    const bool shown = waitUntil([&] {
        for (const Window& w : desktop_.windows(QStringLiteral("^Blobrush$")))
            if (w.geometry.width() == kClientWidth * scale_) {
                main_ = w;
                return true;
            }
        return false;
    });
    if (!shown)
        fail(QStringLiteral("Enter on the splash window brings up no main window"));
    // In screen pixels, as both heights are scaled: at scale 2, a client height of 400 in a window
    // 840 high would leave 40 for the bar.
    menuBar_ = main_.geometry.height() - kClientHeight * scale_;
    if (menuBar_ <= 0)
        fail(QStringLiteral("the main window is %1 high, too low for its client area").arg(main_.geometry.height()));
    // Its first paint is complete once Player 1's ball shows at its start place. A window manager frames the
    // window after it maps, and the program may move it then: its place is read afresh until the ball shows.
    if (!waitUntil([&] {
            refreshMainWindow();
            // An empty result never equals the start place, so a ball not yet drawn keeps the wait
            // going.
            return ballAt(drawnMainWindow(), isBluish) == kPlayer1Start;
        })) {
        // Read again after the last try, so the message can tell a slightly later state than the
        // one that failed.
        const std::optional<QPoint> ball = ballAt(drawnMainWindow(), isBluish);
        QString seen;
        for (const Window& w : desktop_.windows())
            seen += QStringLiteral(" \"%1\" %2x%3 at %4,%5;")
                        .arg(w.name)
                        .arg(w.geometry.width())
                        .arg(w.geometry.height())
                        .arg(w.geometry.x())
                        .arg(w.geometry.y());
        fail(QStringLiteral("the main window does not show Player 1's ball at its start place: the ball shows %1; the "
                            "program's windows:%2")
                 .arg(ball ? QStringLiteral("at %1,%2 in the field").arg(ball->x()).arg(ball->y())
                           : QStringLiteral("nowhere whole"),
                     seen));
    }
}

// A window manager gives the splash the keyboard a moment after it maps, later on a busy machine; a key pressed
// before that goes elsewhere. Without a manager keys go to the window under the pointer.
void Game::awaitSplashKeyboard()
{
    if (desktop_.windowManager() == WindowManager::None || !splash_)
        return;
    if (!waitUntil([&] { return desktop_.focusWindow() == splash_; }))
        fail(QStringLiteral("the splash window never gets the keyboard"));
}

void Game::closeSplashSeenOnScreen()
{
    // Unlike closeSplash(), this does not wait for the keyboard: the splash must already take
    // keys.
    desktop_.key({QStringLiteral("Return")});
    const QSize client = QSize(kClientWidth, kClientHeight) * scale_;
    const Rgb green{0, 128, 0};
    const bool shown = waitUntil([&] {
        const QImage shot = desktop_.screenshot();
        // Grows to the bounding box of all pure green pixels: green at 10,20 and at 649,499 makes
        // 640x480. Other colours inside do no harm, but a green pixel elsewhere on the screen
        // spoils the size.
        QRect block;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (rgbAt(shot, QPoint(x, y)) == green)
                    block |= QRect(x, y, 1, 1);
        if (block.size() != client)
            return false;
        // No window was asked for, so the id is 0 and the geometry is the client area alone; hence
        // a menu bar of 0.
        main_ = Window{0, QStringLiteral("Blobrush"), block};
        menuBar_ = 0;
        return ballAt(shot, isBluish) == kPlayer1Start;
    });
    if (!shown)
        fail(QStringLiteral("Enter on the splash window brings up no main window with the start position"));
}

void Game::launchPastSplash(const QStringList& environment)
{
    launch(environment);
    closeSplash();
}

void Game::choose(const QString& menu, const QString& item)
{
    desktop_.key({menu});
    // Any window over the main one ends this wait, so none may lie there before the call.
    if (!waitUntil([&] { return !windowsOverMain().empty(); }))
        fail(menu + QStringLiteral(" opens no menu"));
    desktop_.key({item});
}

void Game::chooseSmallField()
{
    choose(QStringLiteral("alt+g"), QStringLiteral("o"));
    if (!desktop_.waitForWindow(QStringLiteral("^Options$")))
        fail(QStringLiteral("Game > Options shows no Options dialog"));
    // The count of Tabs follows the dialog's tab order and must change with it.
    desktop_.key({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                     QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Return")},
        100);
    if (!waitUntil([&] { return desktop_.windows(QStringLiteral("^Options$")).empty(); }))
        fail(QStringLiteral("Enter does not close the Options dialog"));
    if (!waitUntil([&] {
            refreshMainWindow();
            return measuredField(desktop_.screenshot()) == kSmallField;
        }))
        fail(QStringLiteral("the field does not become small"));
}

std::optional<QPoint> Game::player1OnSmallField()
{
    const QPoint corner = innerOnScreen(QPoint(kSmallField.width() - 4, kSmallField.height() - 4));
    const QImage shot = desktop_.screenshot();
    // Two strips, right of the corner and below it: with the corner at 300,200, only x below 300
    // and y below 200 stay outside both.
    std::vector<QRect> outside{QRect(QPoint(corner.x(), 0), QPoint(shot.width(), shot.height())),
        QRect(QPoint(0, corner.y()), QPoint(shot.width(), shot.height()))};
    for (const QRect& r : windowsOverMain())
        outside.push_back(r);
    return ballAt(shot, isBluish, outside);
}

std::optional<QPoint> Game::uncoveredPointOfMain()
{
    const QRect main = main_.geometry.adjusted(0, menuBar_, 0, 0);
    // Frames count where known, so a title bar covers a point too.
    std::vector<QRect> others;
    for (const Window& w : desktop_.windows())
        if (w.id != main_.id)
            others.push_back(desktop_.frame(w).value_or(w.geometry));
    const int inset = 12;
    // A window 640x480 at 100,50 with a bar of 20 gives 112,82 first and 727,517 last.
    for (const QPoint p : {main.topLeft() + QPoint(inset, inset), main.bottomLeft() + QPoint(inset, -inset),
             main.topRight() + QPoint(-inset, inset), main.bottomRight() + QPoint(-inset, -inset)})
        if (std::none_of(others.begin(), others.end(), [&](const QRect& r) { return r.contains(p); }))
            return p;
    // Only the four corners were tried; the middle may still be free.
    return std::nullopt;
}

bool Game::startPlaying()
{
    // The same key starts and stops play and no state is kept here, so the calls must alternate.
    desktop_.key({QStringLiteral("p")});
    return waitUntilMoving();
}

bool Game::stopPlaying()
{
    desktop_.key({QStringLiteral("p")});
    return waitUntilStill();
}

QImage Game::drawnMainWindow()
{
    QImage screen(desktop_.screenSize(), QImage::Format_RGB32);
    screen.fill(Qt::black);
    // The window's own picture is put at its place on an otherwise black screen, so screen
    // coordinates still hold and other windows stay out. The temporary painter ends with this
    // statement, before the image is returned.
    QPainter(&screen).drawImage(main_.geometry.topLeft(), desktop_.screenshot(main_.id));
    return screen;
}

Window Game::refreshMainWindow()
{
    // A window that is not found leaves the last known geometry in place.
    if (std::optional<Window> w = desktop_.window(main_.id))
        main_ = *w;
    return main_;
}

} // namespace e2e
