// SPDX-License-Identifier: MIT
// What the screen shows of the game: pixels and their colours, where the field and the balls stand, whether the
// field holds still, and the menu bar's captions.
#include "support/desktop/DesktopDetail.h"
#include "support/desktop/Game.h"

namespace e2e {

using namespace detail;

// Converts places in the game's unscaled layout to device pixels of a screenshot and back, and
// reads colours there to find the balls, the field's size and the menu captions. The conversions
// build on onScreen(), so they hold only while main_, menuBar_ and scale_ describe the window as
// it stands. The methods that wait take fresh pictures and leave out the rectangles of the
// program's other windows, which could otherwise pass for a change in the field.
void PrintTo(const Rgb& c, std::ostream* out) { *out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

Rgb rgbAt(const QImage& shot, QPoint at)
{
    const QRgb c = shot.pixel(at);
    return Rgb{qRed(c), qGreen(c), qBlue(c)};
}

// Both images need 32-bit pixels, and b must cover the area too, since only a's bounds clip it. An
// empty area counts as the same.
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

// The margin of 40 over both other channels keeps out greys and pale tints: (0, 0, 255) passes,
// (220, 220, 255) does not.
bool isBluish(Rgb c) { return c.b > 60 && c.b > c.r + 40 && c.b > c.g + 40; }
bool isReddish(Rgb c) { return c.r > 60 && c.r > c.g + 40 && c.r > c.b + 40; }

// menuBar_ already counts device pixels, so only the client place is scaled: at scale 2 under a
// 40-pixel bar, (10, 10) lies 20 right of and 60 below the window's corner.
QPoint Game::onScreen(QPoint client) const { return main_.geometry.topLeft() + QPoint(0, menuBar_) + client * scale_; }

QPoint Game::innerOnScreen(QPoint inner) const { return onScreen(kInner + inner); }

// The 2-pixel border comes off both sides, so 569 x 485 leaves 565 x 481 before scaling.
QRect Game::fieldOnScreen() const { return QRect(innerOnScreen(QPoint(0, 0)), (kField - QSize(4, 4)) * scale_); }

Rgb Game::innerPixel(const QImage& shot, QPoint inner) const { return rgbAt(shot, innerOnScreen(inner)); }

std::vector<QRect> Game::windowsOverMain()
{
    std::vector<QRect> rects;
    for (const Window& w : desktop_.windows())
        if (w.id != main_.id)
            rects.push_back(w.geometry);
    return rects;
}

std::optional<QPoint> Game::ballAt(const QImage& shot, bool (*hue)(Rgb), const std::vector<QRect>& excluded) const
{
    const QRect field = fieldOnScreen() & shot.rect();
    // Grows round each matching pixel: a partly covered ball leaves it too small, a stray pixel
    // elsewhere makes it too large, and no match leaves it empty. The size test turns down all
    // three.
    QRect box;
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x)
            if (hue(rgbAt(shot, QPoint(x, y))) && !inside(excluded, x, y))
                box |= QRect(x, y, 1, 1);
    // A screenshot taken while the program repaints may hold parts of the old and the new place.
    if (box.size() != QSize(32, 32) * scale_)
        return std::nullopt;
    // At scale 2, a box 32 right of and 832 below the inner corner gives (16, 416).
    return (box.topLeft() - innerOnScreen(QPoint(0, 0))) / scale_;
}

std::optional<QPoint> Game::player1()
{
    std::optional<QPoint> place;
    waitUntil([&] {
        place = ballAt(desktop_.screenshot(), isBluish, windowsOverMain());
        return place.has_value();
    });
    return place;
}

std::optional<Game::Balls> Game::ballsDrawn()
{
    std::optional<Balls> places;
    waitUntil([&] {
        const std::vector<QRect> over = windowsOverMain();
        // Both balls are sought in this one picture, so their places belong to the same moment.
        const QImage drawn = drawnMainWindow();
        const auto one = ballAt(drawn, isBluish, over);
        const auto two = ballAt(drawn, isReddish, over);
        if (one && two)
            places = Balls{*one, *two};
        return places.has_value();
    });
    return places;
}

bool Game::fieldStill(std::chrono::milliseconds span)
{
    const std::vector<QRect> over = windowsOverMain();
    const QImage first = desktop_.screenshot();
    // Later shots are compared with the first, not with the one before, so a slow drift shows as
    // well.
    return holdsThroughout([&] { return sameInside(first, desktop_.screenshot(), fieldOnScreen(), over); }, span);
}

bool Game::waitUntilStill(std::chrono::milliseconds deadline, std::chrono::milliseconds span)
{
    return waitUntil([&] { return fieldStill(span); }, deadline);
}

bool Game::waitUntilMoving(std::chrono::milliseconds deadline)
{
    const std::vector<QRect> over = windowsOverMain();
    QImage before = desktop_.screenshot();
    return waitUntil(
        [&] {
            const QImage now = desktop_.screenshot();
            const bool moved = !sameInside(before, now, fieldOnScreen(), over);
            before = now;
            return moved;
        },
        deadline);
}

QSize Game::measuredField(const QImage& shot) const
{
    const Rgb green{0, 128, 0};
    // The field's outer corner, 2 pixels up and left of kInner.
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
    // closed; those columns count as blank and are never read. At scale 1, ink from 10 to 40 is
    // closed at 47, with its centre at 25.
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
