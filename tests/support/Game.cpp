// SPDX-License-Identifier: MIT
// The game as the players see it on the test desktop: launching it past the splash, its menus, and the balls and
// the field read from screenshots.
#include "support/Game.h"
#include "support/DesktopDetail.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace e2e {

using namespace detail;
using Clock = std::chrono::steady_clock;

void PrintTo(const Rgb& c, std::ostream* out) { *out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

Rgb rgbAt(const QImage& shot, QPoint at)
{
    const QRgb c = shot.pixel(at);
    return Rgb{qRed(c), qGreen(c), qBlue(c)};
}

// Compares exact colours, and a differing pixel counts only outside the excluded rectangles. The
// area is clipped to a alone, so b must be at least as large, and both must hold 32 bits a pixel.
// An area wholly off the image leaves nothing to compare and counts as the same.
bool sameInside(const QImage& a, const QImage& b, QRect area, const std::vector<QRect>& excluded)
{
    area &= a.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (rowA[x] != rowB[x] && !inside(excluded, x, y))
                return false;
    }
    return true;
}

// Blue must be bright enough and lead both other channels by more than 40, so greys, white and the
// green 0,128,0 never pass, while 0,0,255 does.
bool isBluish(Rgb c) { return c.b > 60 && c.b > c.r + 40 && c.b > c.g + 40; }
bool isReddish(Rgb c) { return c.r > 60 && c.r > c.g + 40 && c.r > c.b + 40; }

Game::Game(Desktop& desktop, int scale)
    : desktop_(desktop)
    , scale_(scale)
{
}

// Scale 1 leaves QT_SCALE_FACTOR out altogether. The first window to appear is taken as the
// splash, and its id is kept for awaitSplashKeyboard(), so this has to run before closeSplash().
Window Game::launch(const QStringList& environment)
{
    desktop_.startProgram(
        (scale_ == 1 ? QStringList{} : QStringList{QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale_)}) + environment);
    std::optional<Window> first;
    const bool shown = waitUntil([&] {
        // Failing here throws out of the wait, so a crash at the start is reported at once and not
        // as a timeout.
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
    // Return sent before the splash has the keyboard would be lost, and the wait below would run
    // out.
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
    // What the window has beyond its client area is the menu bar, in screen pixels. onScreen()
    // adds it to every client position, so a wrong value would shift all later readings.
    menuBar_ = main_.geometry.height() - kClientHeight * scale_;
    if (menuBar_ <= 0)
        fail(QStringLiteral("the main window is %1 high, too low for its client area").arg(main_.geometry.height()));
    // Its first paint is complete once Player 1's ball shows at its start place. A window manager frames the
    // window after it maps, and the program may move it then: its place is read afresh until the ball shows.
    if (!waitUntil([&] {
            refreshMainWindow();
            return ballAt(drawnMainWindow(), isBluish) == kPlayer1Start;
        })) {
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

// Finds the main window by its colours alone, with no question about X windows. The box round all
// pixels of the green must be exactly the client area's size; green anywhere else on the screen
// widens it and the wait goes on.
void Game::closeSplashSeenOnScreen()
{
    desktop_.key({QStringLiteral("Return")});
    const QSize client = QSize(kClientWidth, kClientHeight) * scale_;
    const Rgb green{0, 128, 0};
    const bool shown = waitUntil([&] {
        const QImage shot = desktop_.screenshot();
        QRect block;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (rgbAt(shot, QPoint(x, y)) == green)
                    block |= QRect(x, y, 1, 1);
        if (block.size() != client)
            return false;
        // There is no window id to keep, so it is 0, and the block begins at the client area
        // itself, so the menu bar counts as 0. drawnMainWindow() and refreshMainWindow() rely on a
        // real id and do not fit this way of starting.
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

// The item's key is sent only once the menu's window is up. Any other window of the program counts
// as that menu, so none may be open beforehand, or the wait ends at once.
void Game::choose(const QString& menu, const QString& item)
{
    desktop_.key({menu});
    if (!waitUntil([&] { return !windowsOverMain().empty(); }))
        fail(menu + QStringLiteral(" opens no menu"));
    desktop_.key({item});
}

void Game::chooseSmallField()
{
    choose(QStringLiteral("alt+g"), QStringLiteral("o"));
    if (!desktop_.waitForWindow(QStringLiteral("^Options$")))
        fail(QStringLiteral("Game > Options shows no Options dialog"));
    // The keys walk the dialog blind: five Tabs to the control, Down to change it, Return to
    // accept. They depend on the dialog's tab order, and the 100 ms between them is slower than a
    // plain key() call sets.
    desktop_.key({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                     QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Return")},
        100);
    // The dialog has to be gone before measuring, since it could cover the field.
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
    // The inner field is 4 pixels smaller each way than the field, as in fieldOnScreen(), so this
    // is the first point past the small one. ballAt() still searches the large field's area; the
    // two rectangles shut out everything right of this point and below it.
    const QPoint corner = innerOnScreen(QPoint(kSmallField.width() - 4, kSmallField.height() - 4));
    const QImage shot = desktop_.screenshot();
    std::vector<QRect> outside{QRect(QPoint(corner.x(), 0), QPoint(shot.width(), shot.height())),
        QRect(QPoint(0, corner.y()), QPoint(shot.width(), shot.height()))};
    for (const QRect& r : windowsOverMain())
        outside.push_back(r);
    return ballAt(shot, isBluish, outside);
}

// Tries the four corners of the area below the menu bar, 12 pixels in, and returns the first that
// no other window of the program covers. Those windows count with their frames where known, since
// a title bar hides the point just as well. With all four covered there is no answer.
std::optional<QPoint> Game::uncoveredPointOfMain()
{
    const QRect main = main_.geometry.adjusted(0, menuBar_, 0, 0);
    std::vector<QRect> others;
    for (const Window& w : desktop_.windows())
        if (w.id != main_.id)
            others.push_back(desktop_.frame(w).value_or(w.geometry));
    const int inset = 12;
    for (const QPoint p : {main.topLeft() + QPoint(inset, inset), main.bottomLeft() + QPoint(inset, -inset),
             main.topRight() + QPoint(-inset, inset), main.bottomRight() + QPoint(-inset, -inset)})
        if (std::none_of(others.begin(), others.end(), [&](const QRect& r) { return r.contains(p); }))
            return p;
    return std::nullopt;
}

// The main window must have the keyboard. True means that the field was seen changing after the
// key, not merely that the key was sent.
bool Game::startPlaying()
{
    desktop_.key({QStringLiteral("p")});
    return waitUntilMoving();
}

// Pastes the window's own picture onto a black image the size of the screen, at the window's
// place. Positions from onScreen() then fit it just as they fit a screenshot of the whole screen.
QImage Game::drawnMainWindow()
{
    QImage screen(desktop_.screenSize(), QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter(&screen).drawImage(main_.geometry.topLeft(), desktop_.screenshot(main_.id));
    return screen;
}

// If the window cannot be described, the last known place is kept and returned.
Window Game::refreshMainWindow()
{
    if (std::optional<Window> w = desktop_.window(main_.id))
        main_ = *w;
    return main_;
}

// Only the client position is scaled; the window's corner and the menu bar are in screen pixels
// already. With the window at 100,50, a bar of 22 and scale 2, client 8,8 lands at 116,88.
QPoint Game::onScreen(QPoint client) const { return main_.geometry.topLeft() + QPoint(0, menuBar_) + client * scale_; }

QPoint Game::innerOnScreen(QPoint inner) const { return onScreen(kInner + inner); }

QRect Game::fieldOnScreen() const { return QRect(innerOnScreen(QPoint(0, 0)), (kField - QSize(4, 4)) * scale_); }

Rgb Game::innerPixel(const QImage& shot, QPoint inner) const { return rgbAt(shot, innerOnScreen(inner)); }

// Lists every other window of the program, whether or not it overlaps the main one, without its
// frame. Callers use the list to ignore pixels, where a rectangle too many off the field does no
// harm.
std::vector<QRect> Game::windowsOverMain()
{
    std::vector<QRect> rects;
    for (const Window& w : desktop_.windows())
        if (w.id != main_.id)
            rects.push_back(w.geometry);
    return rects;
}

// Boxes in all pixels of the hue inside the field. Only a box of exactly 32x32 at scale 1 counts,
// so a ball partly covered, or a stray pixel of the same hue elsewhere, gives no place.
std::optional<QPoint> Game::ballAt(const QImage& shot, bool (*hue)(Rgb), const std::vector<QRect>& excluded) const
{
    const QRect field = fieldOnScreen() & shot.rect();
    QRect box;
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x)
            if (hue(rgbAt(shot, QPoint(x, y))) && !inside(excluded, x, y))
                box |= QRect(x, y, 1, 1);
    // A screenshot taken while the program repaints may hold parts of the old and the new place.
    if (box.size() != QSize(32, 32) * scale_)
        return std::nullopt;
    // Back to unscaled positions within the inner field: at scale 2, a box 64,40 pixels from its
    // corner is a ball at 32,20.
    return (box.topLeft() - innerOnScreen(QPoint(0, 0))) / scale_;
}

std::optional<QPoint> Game::player1()
{
    std::optional<QPoint> place;
    // A picture caught in mid-repaint shows no whole ball, so another is taken until one does or
    // the wait runs out.
    waitUntil([&] {
        place = ballAt(desktop_.screenshot(), isBluish, windowsOverMain());
        return place.has_value();
    });
    return place;
}

bool Game::fieldStill(std::chrono::milliseconds span)
{
    const std::vector<QRect> over = windowsOverMain();
    const QImage first = desktop_.screenshot();
    const auto start = Clock::now();
    int later = 0;
    // At least two later pictures are compared even if taking them outlasts the span, so a slow
    // machine cannot pass with too few. Each is held against the first, not the one before, so
    // slow drift is noticed too.
    while (later < 2 || Clock::now() - start < span) {
        if (!sameInside(first, desktop_.screenshot(), fieldOnScreen(), over))
            return false;
        ++later;
    }
    return true;
}

bool Game::waitUntilStill(std::chrono::milliseconds deadline, std::chrono::milliseconds span)
{
    // Each try starts with a fresh first picture and lasts the whole span if nothing moves, so the
    // deadline should leave room for several spans.
    return waitUntil([&] { return fieldStill(span); }, deadline);
}

bool Game::waitUntilMoving(std::chrono::milliseconds deadline)
{
    // Asked once, before the wait: a window that opens over the field later shows up as movement.
    const std::vector<QRect> over = windowsOverMain();
    QImage before = desktop_.screenshot();
    return waitUntil(
        [&] {
            const QImage now = desktop_.screenshot();
            const bool moved = !sameInside(before, now, fieldOnScreen(), over);
            // Each picture is compared with the one just before it, so any change between two
            // looks is enough.
            before = now;
            return moved;
        },
        deadline);
}

// Counts pixels from the field's corner until the surrounding green or the picture's edge. At
// scale 2, green after 800 pixels means a width of 400. Nothing green may cover the two lines
// measured.
QSize Game::measuredField(const QImage& shot) const
{
    const Rgb green{0, 128, 0};
    const QPoint corner = onScreen(QPoint(8, 8));
    // Measured along a row and a column 100 pixels into the field, clear of its corners.
    const int probe = 100 * scale_;
    int width = 0;
    while (corner.x() + width < shot.width() && rgbAt(shot, corner + QPoint(width, probe)) != green)
        ++width;
    int height = 0;
    while (corner.y() + height < shot.height() && rgbAt(shot, corner + QPoint(probe, height)) != green)
        ++height;
    return QSize(width, height) / scale_;
}

std::vector<QPoint> Game::menuCaptions(const QImage& shot) const
{
    const QRect bar(main_.geometry.topLeft(), QSize(main_.geometry.width(), menuBar_));
    // A column holds ink if one pixel in it is dark in all three channels; coloured or light
    // pixels do not count.
    auto dark = [&](int x) {
        for (int y = bar.top(); y <= bar.bottom(); ++y) {
            const Rgb c = rgbAt(shot, QPoint(x, y));
            if (c.r < 80 && c.g < 80 && c.b < 80)
                return true;
        }
        return false;
    };
    // Letters of one caption stand a pixel or two apart; captions stand much further apart.
    const int gap = 6 * scale_;
    std::vector<QPoint> centres;
    int first = -1, last = -1;
    // Runs gap + 1 columns past the bar so that a caption ending at its right edge is still
    // closed. Those columns count as blank and are never read from the picture.
    for (int x = bar.left(); x <= bar.right() + gap + 1; ++x) {
        const bool ink = x <= bar.right() && dark(x);
        if (ink) {
            if (first < 0)
                first = x;
            last = x;
        } else if (first >= 0 && x - last > gap) {
            centres.emplace_back((first + last) / 2, bar.center().y());
            first = -1;
        }
    }
    return centres;
}

} // namespace e2e
