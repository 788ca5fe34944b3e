// SPDX-License-Identifier: MIT
// The shaded ball pictures: the seven player colours and the grey Scout.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "Pictures.h"

namespace draw {
namespace {

// First ball column of each row of the top half; the discs are symmetric both ways.
constexpr std::array<int, 16> kBallFirstColumns{12, 9, 7, 6, 5, 4, 3, 2, 2, 1, 1, 1, 0, 0, 0, 0};
constexpr std::array<int, 8> kScoutFirstColumns{5, 3, 2, 1, 1, 0, 0, 0};

struct Point {
    int x;
    int y;
};

struct BallLook {
    const char* name;
    Point highlight;
    Rgb light;
    Rgb centre;
    Rgb dark;
};

constexpr std::array<BallLook, 7> kBallLooks{{
    {"BOLL1", {8, 9}, {2, 1, 246}, {17, 3, 178}, {36, 6, 88}},
    {"BOLL2", {7, 7}, {255, 0, 0}, {190, 0, 6}, {110, 0, 14}},
    {"BOLL3", {7, 6}, {255, 255, 0}, {193, 192, 0}, {123, 120, 0}},
    {"BOLL4", {7, 6}, {0, 255, 0}, {0, 170, 21}, {0, 75, 44}},
    {"BOLL5", {6, 5}, {200, 164, 110}, {147, 111, 66}, {92, 55, 20}},
    {"BOLL6", {7, 7}, {226, 0, 127}, {155, 0, 96}, {69, 0, 57}},
    {"BOLL7", {7, 7}, {115, 115, 115}, {74, 74, 74}, {26, 26, 26}},
}};

constexpr BallLook kScoutLook{"SCOUT", {5, 4}, {230, 230, 230}, {191, 190, 191}, {130, 131, 130}};

bool InBall(std::span<const int> firstColumns, int size, int x, int y)
{
    const int half = size / 2;
    const int first = firstColumns[static_cast<std::size_t>(y < half ? y : size - 1 - y)];
    return x >= first && x <= size - 1 - first;
}

// The shade depends only on the distance from the highlight, in two straight pieces so that the
// centre pixel gets its colour exactly: light to centre colour, then on to the dark colour at the
// ball pixel farthest from the highlight, which for a highlight up and left is on the lower-right rim.
Canvas ShadeBall(const BallLook& look, std::span<const int> firstColumns)
{
    const int size = static_cast<int>(firstColumns.size()) * 2;
    const auto distance = [&look](int x, int y) { return std::hypot(x - look.highlight.x, y - look.highlight.y); };
    const double toCentre = distance(size / 2, size / 2);
    double farthest = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (InBall(firstColumns, size, x, y))
                farthest = std::max(farthest, distance(x, y));

    Canvas canvas(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!InBall(firstColumns, size, x, y))
                continue;
            const double d = distance(x, y);
            canvas.Set(x, y,
                d <= toCentre ? Mix(look.light, look.centre, d / toCentre)
                              : Mix(look.centre, look.dark, (d - toCentre) / (farthest - toCentre)));
        }
    }
    return canvas;
}

} // namespace

std::vector<NamedPicture> DrawBalls()
{
    std::vector<NamedPicture> pictures;
    for (const BallLook& look : kBallLooks)
        pictures.push_back({look.name, EncodeDib24(ShadeBall(look, kBallFirstColumns))});
    pictures.push_back({kScoutLook.name, EncodeDib24(ShadeBall(kScoutLook, kScoutFirstColumns))});
    return pictures;
}

} // namespace draw
