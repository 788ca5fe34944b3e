// SPDX-License-Identifier: MIT
// The splash window's emblem: a shaded disc in a black rim, a curved arrow and the game's name.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "Pictures.h"

namespace draw {
namespace {

constexpr int kSize = 64;

// Measured from the picture's centre in half pixels, so every pixel centre is a whole number.
constexpr int kDiscRadius2 = 3616; // just over 30 pixels: 2844 pixels of emblem, 1252 of background
constexpr int kInnerRadius2 = 3136; // 28 pixels: leaves a black rim about two pixels wide

constexpr Rgb kBlue{40, 96, 255};
constexpr Rgb kDarkPurple{58, 0, 88};
constexpr Rgb kYellow{255, 224, 0};
constexpr Rgb kGreen{0, 168, 40};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// The arrow runs clockwise along an arc over the lettering and ends in a head pointing down the right side.
constexpr double kArcX = 31.5;
constexpr double kArcY = 42.0;
constexpr double kArcRadius = 21.0;
constexpr double kArcHalfWidth = 2.0;
constexpr double kArcStart = 160.0; // degrees counter-clockwise from due right
constexpr double kArcEnd = 28.0;
constexpr double kHeadHalfWidth = 5.0;
constexpr double kHeadLength = 7.0;

// 3 x 5 capitals, one string per row, '#' for ink.
struct Glyph {
    char letter;
    std::array<std::string_view, 5> rows;
};
constexpr std::array<Glyph, 7> kGlyphs{{
    {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}},
    {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
}};

int Radius2(int x, int y)
{
    return (2 * x - (kSize - 1)) * (2 * x - (kSize - 1)) + (2 * y - (kSize - 1)) * (2 * y - (kSize - 1));
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// How far along the arrow the pixel lies, 0 at its tail and 1 at its head; negative when it is not on it.
double ArrowPlace(int x, int y)
{
    const double dx = x - kArcX;
    const double dy = kArcY - y;
    const double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    if (std::abs(std::hypot(dx, dy) - kArcRadius) <= kArcHalfWidth && angle <= kArcStart && angle >= kArcEnd)
        return (kArcStart - angle) / (kArcStart - kArcEnd);

    // The head: a triangle whose base straddles the arc's end, pointing along the arc.
    const double a = Radians(kArcEnd);
    const double baseX = kArcX + kArcRadius * std::cos(a);
    const double baseY = kArcY - kArcRadius * std::sin(a);
    const double alongX = std::sin(a);
    const double alongY = std::cos(a);
    const double along = (x - baseX) * alongX + (y - baseY) * alongY;
    const double across = (x - baseX) * alongY - (y - baseY) * alongX;
    if (along >= 0 && along <= kHeadLength && std::abs(across) <= kHeadHalfWidth * (1.0 - along / kHeadLength))
        return 1.0;
    return -1.0;
}

void Letter(Canvas& canvas, char letter, int left, int top)
{
    const auto glyph = std::ranges::find(kGlyphs, letter, &Glyph::letter);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (glyph->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#') {
                canvas.Set(left + col + 1, top + row + 1, kBlack); // a shadow keeps the letters readable on blue
                canvas.Set(left + col, top + row, kWhite);
            }
}

void Line(Canvas& canvas, std::string_view text, int top)
{
    const int width = static_cast<int>(text.size()) * 4 - 1;
    int left = (kSize - width) / 2;
    for (char letter : text) {
        Letter(canvas, letter, left, top);
        left += 4;
    }
}

} // namespace

NamedPicture DrawSplashLogo()
{
    Canvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int r2 = Radius2(x, y);
            if (r2 > kDiscRadius2)
                continue;
            if (r2 > kInnerRadius2) {
                canvas.Set(x, y, kBlack);
                continue;
            }
            const double arrow = ArrowPlace(x, y);
            canvas.Set(x, y, arrow >= 0 ? Mix(kYellow, kGreen, arrow) : Mix(kBlue, kDarkPurple, (x + y - 8) / 110.0));
        }
    }
    Line(canvas, "BLOB", 31);
    Line(canvas, "RUSH", 38);
    return {"SPLASHLOGO", EncodeDib24(canvas)};
}

} // namespace draw
