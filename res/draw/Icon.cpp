// SPDX-License-Identifier: MIT
// The program icon: a big blue ball striking a small white one, in the standard 16 colours.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pictures.h"

namespace draw {
namespace {

// Places in the standard 16-colour palette.
enum Colour : int {
    kBlack = 0,
    kNavy = 4,
    kSilver = 7,
    kRed = 9,
    kYellow = 11,
    kBlue = 12,
    kCyan = 14,
    kWhite = 15,
};

constexpr int kSize = 32;

struct Disc {
    double x;
    double y;
    double radius;
    bool Holds(int px, int py) const { return std::hypot(px - x, py - y) <= radius; }
    // Inside, but with a side neighbour outside: where the black outline goes.
    bool OnEdge(int px, int py) const
    {
        return Holds(px, py) && (!Holds(px - 1, py) || !Holds(px + 1, py) || !Holds(px, py - 1) || !Holds(px, py + 1));
    }
};

// Sized, with the strokes below, so that 586 of the 1024 pixels stay transparent.
constexpr Disc kBigBall{20.5, 10.5, 10.3};
constexpr Disc kSmallBall{9.5, 21.5, 5.4};
constexpr int kBurstX = 14;
constexpr int kBurstY = 17;
constexpr int kBurstReach = 3;
constexpr int kStrokes[][3] = {{4, 23, 5}, {5, 26, 6}, {8, 28, 4}, {11, 29, 3}}; // start column, start row, length

// The scene above on a square of another side: places scale about pixel centres and
// lengths with the side, so at 32 pixels every number stays exactly as written.
class Scale {
public:
    explicit Scale(int size)
        : k_(size / double(kSize))
    {
    }
    double Place(double c) const { return (c + 0.5) * k_ - 0.5; }
    int Pixel(int c) const { return static_cast<int>(std::lround(Place(c))); }
    double Length(double l) const { return l * k_; }
    int Count(int n) const { return std::max(1, static_cast<int>(std::lround(n * k_))); }
    // A scaled disc is centred between pixels with a radius 0.3 past a whole number, as
    // the big ball is at 32: then its leftmost, rightmost, top and bottom runs are several
    // pixels long, with no lone pixel sticking out of the round.
    Disc Of(const Disc& d) const
    {
        if (k_ == 1.0)
            return d;
        const auto centre = [this](double c) { return std::floor(Place(c)) + 0.5; };
        return {centre(d.x), centre(d.y), std::max(1.3, std::round(Length(d.radius) - 0.3) + 0.3)};
    }

private:
    double k_;
};

// Outline, then the body, then shading towards the lower right where the light from the upper left does not reach.
// The outline is every pixel of the disc with a side neighbour outside it, so it stays whole at any size.
void Ball(IndexedCanvas& canvas, const Disc& ball, double lightOffset, int body, int shade)
{
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (!ball.Holds(x, y))
                continue;
            if (ball.OnEdge(x, y)) {
                canvas.Set(x, y, kBlack);
            } else {
                const bool shaded
                    = std::hypot(x - (ball.x - lightOffset), y - (ball.y - lightOffset)) > ball.radius - 0.5;
                canvas.Set(x, y, shaded ? shade : body);
            }
        }
    }
}

// A short arc of cyan inside the upper-left edge of the big ball, where the light catches it.
void Highlight(IndexedCanvas& canvas, const Disc& ball)
{
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const double dx = x - ball.x;
            const double dy = ball.y - y;
            const double degrees = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
            if (std::abs(std::hypot(dx, dy) - ball.radius * 0.62) <= 0.5 && degrees >= 115.0 && degrees <= 160.0)
                canvas.Set(x, y, kCyan);
        }
    }
}

// Rays in eight directions from the point where the balls touch: yellow at the heart, red at the tips
// (rays one pixel long are all tip).
void StarBurst(IndexedCanvas& canvas, int cx, int cy, int reach)
{
    constexpr int kDirections[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (const auto& d : kDirections)
        for (int step = 1; step <= reach; ++step)
            canvas.Set(cx + d[0] * step, cy + d[1] * step, step == 1 && reach > 1 ? kYellow : kRed);
    canvas.Set(cx, cy, kYellow);
}

// Motion lines left behind by the white ball, running off the lower-left corner.
void Trail(IndexedCanvas& canvas, const Scale& scale)
{
    for (const auto& s : kStrokes) {
        const int x = scale.Pixel(s[0]);
        const int y = scale.Pixel(s[1]);
        for (int step = 0; step < scale.Count(s[2]); ++step)
            canvas.Set(x - step, y + step, kBlack);
    }
}

} // namespace

IndexedCanvas DrawIconPicture(int size)
{
    const Scale scale(size);
    IndexedCanvas canvas(size, size);
    Trail(canvas, scale);
    Ball(canvas, scale.Of(kSmallBall), scale.Length(2.0), kWhite, kSilver);
    Ball(canvas, scale.Of(kBigBall), scale.Length(2.0), kBlue, kNavy);
    Highlight(canvas, scale.Of(kBigBall));
    // Rays never longer than their share of the side, so on the smallest icons the burst
    // leaves the white ball to be seen.
    StarBurst(
        canvas, scale.Pixel(kBurstX), scale.Pixel(kBurstY), std::max(1, static_cast<int>(scale.Length(kBurstReach))));
    return canvas;
}

NamedPicture DrawIcon() { return {"MAINICON", EncodeIconImage4(DrawIconPicture(kSize))}; }

} // namespace draw
