// SPDX-License-Identifier: MIT
// The splash window's logo and the program's icon against their drawings, and finding a
// picture by name.
#include "pictures/unit/Kit.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace pictures;

namespace {

// ---- Splash logo ----

TEST(Pictures, SplashLogoIsACircularEmblemOnMagenta)
{
    const QImage image = CarriedPicture("SPLASHLOGO");
    ASSERT_EQ(image.size(), QSize(64, 64));
    int background = 0;
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel, so it grows
    // into the emblem's bounding box.
    QRect emblem;
    for (int y = 0; y < 64; ++y) {
        // Stays -1 on a row without emblem pixels, which makes the gap check below skip that row.
        int first = -1;
        int last = -1;
        for (int x = 0; x < 64; ++x) {
            if (image.pixel(x, y) == kMagenta) {
                ++background;
            } else {
                if (first < 0)
                    first = x;
                last = x;
                emblem |= QRect(x, y, 1, 1);
            }
        }
        // No magenta between the emblem's first and last pixel on any row.
        for (int x = first; first >= 0 && x <= last; ++x)
            EXPECT_NE(image.pixel(x, y), kMagenta) << x << "," << y;
    }
    // Of 64 * 64 = 4096 pixels this leaves 2844 for the emblem, close to the area of a circle 60
    // pixels across.
    EXPECT_EQ(background, 1252);
    // Both corner points are inclusive: columns and rows 2 to 61, a 60-pixel square with a 2-pixel
    // margin on each side.
    EXPECT_EQ(emblem, QRect(QPoint(2, 2), QPoint(61, 61)));
    for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)})
        EXPECT_EQ(image.pixel(corner), kMagenta) << corner.x() << "," << corner.y();
}

TEST(Pictures, SplashLogoDrawing)
{
    const QImage image = CarriedPicture("SPLASHLOGO");
    ASSERT_FALSE(image.isNull());
    // Stops at the first pixel that fits. The right and bottom of a QRect are inclusive, so
    // QRect(4, 4, 28, 56) covers columns 4 to 31 and rows 4 to 59.
    const auto any = [&image](QRect area, const std::function<bool(QRgb)>& looks) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (looks(image.pixel(x, y)))
                    return true;
        return false;
    };
    const auto blue = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 130; };
    // Blue must exceed red, and red must exceed green by more than 20, with blue kept below 130.
    // For example (60, 20, 100) passes and a neutral grey does not.
    const auto darkPurple = [](QRgb c) { return qBlue(c) < 130 && qRed(c) > qGreen(c) + 20 && qBlue(c) > qRed(c); };
    const auto black = [](QRgb c) { return c == qRgb(0, 0, 0); };
    const auto yellow = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 180 && qBlue(c) < 60; };
    const auto green = [](QRgb c) { return qGreen(c) > 140 && qRed(c) < 60 && qBlue(c) < 80; };
    const auto white = [](QRgb c) { return c == qRgb(255, 255, 255); };

    EXPECT_TRUE(blue(image.pixel(14, 14)));
    EXPECT_TRUE(darkPurple(image.pixel(50, 50)));
    for (const QPoint rim : {QPoint(2, 31), QPoint(61, 32), QPoint(31, 2), QPoint(32, 61)})
        EXPECT_TRUE(black(image.pixel(rim))) << rim.x() << "," << rim.y();
    // Yellow is looked for in the left half and green in the right half, so a mirrored logo does
    // not pass merely by having both colours.
    EXPECT_TRUE(any(QRect(4, 4, 28, 56), yellow));
    EXPECT_TRUE(any(QRect(32, 4, 28, 56), green));
    EXPECT_TRUE(any(QRect(16, 16, 32, 32), white));
}

// ---- Program icon ----

TEST(Pictures, IconImageHeaderPaletteAndSizes)
{
    const auto bytes = res::Find("MAINICON");
    // 40 bytes of header, 16 * 4 of palette, 512 of colour rows and 128 of mask make 744.
    ASSERT_EQ(bytes.size(), 744u);
    EXPECT_EQ(Le32(bytes, 0), 40u);
    EXPECT_EQ(Le32(bytes, 4), 32u);
    // Twice the visible height, since the 32 colour rows and the 32 mask rows are counted
    // together.
    EXPECT_EQ(Le32(bytes, 8), 64u);
    EXPECT_EQ(Le16(bytes, 12), 1);
    EXPECT_EQ(Le16(bytes, 14), 4);
    EXPECT_EQ(Le32(bytes, 16), 0u);

    // The sixteen colours of a 4-bit Windows picture. Bits 0, 1 and 2 of the index are red, green and blue, and bit 3
    // takes them from half to full; but 7, white at half, is light grey, and 8, black at full, is dark grey.
    const auto standardColour = [](int index) -> std::array<int, 3> {
        if (index == 7 || index == 8)
            return {index == 7 ? 192 : 128, index == 7 ? 192 : 128, index == 7 ? 192 : 128};
        // Index 3 has bits 0 and 1 set at the half level, giving (128, 128, 0), while index 9 has
        // bit 0 set at full, giving (255, 0, 0).
        const int level = index < 8 ? 128 : 255;
        return {index & 1 ? level : 0, index & 2 ? level : 0, index & 4 ? level : 0};
    };
    for (int i = 0; i < 16; ++i) {
        const std::size_t at = 40 + 4 * std::size_t(i);
        const std::array<int, 3> colour = standardColour(i);
        // An entry is stored as blue, green, red and a zero byte, so the first three are read in
        // reverse to compare as red, green, blue.
        EXPECT_EQ((std::array<int, 4>{bytes[at + 2], bytes[at + 1], bytes[at], bytes[at + 3]}),
            (std::array<int, 4>{colour[0], colour[1], colour[2], 0}))
            << "palette entry " << i;
    }

    // 512 bytes of colour rows, then 128 bytes of mask in which a set bit is a transparent pixel.
    int maskBits = 0;
    for (std::size_t at = 40 + 64 + 512; at < bytes.size(); ++at)
        maskBits += std::popcount(bytes[at]);
    EXPECT_EQ(maskBits, 586);
}

TEST(Pictures, DecodeIconImageFollowsColourRowsAndMask)
{
    const auto bytes = res::Find("MAINICON");
    const QImage image = vcl::DecodeIconImage(bytes);
    ASSERT_EQ(image.size(), QSize(32, 32));
    ASSERT_TRUE(image.hasAlphaChannel());
    int transparent = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Colour rows and mask rows are both stored bottom first: the top row, y = 0, is
            // stored row 31.
            const std::size_t row = static_cast<std::size_t>(31 - y);
            // A mask row takes 4 bytes, with the leftmost pixel in the highest bit. Column 10 is
            // tested in byte 1 with 0x80 >> 2 = 0x20.
            const bool masked = bytes[40 + 64 + 512 + row * 4 + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8));
            const std::uint8_t packed = bytes[40 + 64 + row * 16 + static_cast<std::size_t>(x / 2)];
            // Each byte packs two pixels: the high four bits belong to the even column, the low
            // four to the odd one. The value picks a 4-byte palette entry.
            const std::size_t entry = 40 + 4 * static_cast<std::size_t>(x % 2 == 0 ? packed >> 4 : packed & 0x0F);
            if (masked) {
                ++transparent;
                // Only the alpha is checked, leaving the colour beneath a transparent pixel open.
                EXPECT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
            } else {
                // qRgb sets alpha to 255, so this also requires an unmasked pixel to be fully
                // opaque.
                EXPECT_EQ(image.pixel(x, y), qRgb(bytes[entry + 2], bytes[entry + 1], bytes[entry])) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(transparent, 586);
}

TEST(Pictures, IconShowsTheBigBallStrikingTheSmallOne)
{
    const QImage image = vcl::DecodeIconImage(res::Find("MAINICON"));
    ASSERT_FALSE(image.isNull());
    // The comparison includes alpha, so transparent pixels are not counted as black.
    const auto count = [&image](QRect area, QRgb colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    struct Fact {
        const char* what;
        QRect area;
        QRgb colour;
        // A lower bound rather than an exact count, so the check is about what is seen where and
        // not about single pixels.
        int atLeast;
    };
    const Fact facts[] = {
        {"blue ball, upper right", QRect(16, 0, 16, 16), qRgb(0, 0, 255), 60},
        {"navy shading, right half", QRect(16, 0, 16, 24), qRgb(0, 0, 128), 8},
        {"cyan highlight, upper left of the blue ball", QRect(10, 2, 10, 10), qRgb(0, 255, 255), 3},
        {"white ball, lower left", QRect(0, 16, 16, 16), qRgb(255, 255, 255), 15},
        {"black strokes, lower-left corner", QRect(0, 26, 6, 6), qRgb(0, 0, 0), 5},
        {"red of the star-burst", QRect(8, 12, 12, 12), qRgb(255, 0, 0), 6},
        {"yellow of the star-burst", QRect(8, 12, 12, 12), qRgb(255, 255, 0), 3},
    };
    for (const Fact& f : facts)
        EXPECT_GE(count(f.area, f.colour), f.atLeast) << f.what;
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 31)})
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << "," << corner.y();
}

// ---- Lookup by name ----

TEST(Resources, FindIgnoresCase)
{
    // Comparing data pointers shows that each spelling leads to the same stored picture, not
    // merely to equal bytes.
    const auto reference = res::Find("BOLL3");
    ASSERT_FALSE(reference.empty());
    // Without this, a lookup that returned one picture for every name would pass.
    EXPECT_NE(reference.data(), res::Find("BOLL2").data());
    for (const char* name : {"Boll3", "boll3", "BOLL3", "bOlL3"}) {
        const auto found = res::Find(name);
        EXPECT_EQ(found.data(), reference.data()) << name;
        EXPECT_EQ(found.size(), reference.size()) << name;
    }
}

TEST(Resources, UnknownNamesFindNothing)
{
    // Near misses: a number past the last ball, a bare prefix, a name with an extra character and
    // one with a trailing space. The match must cover the whole name.
    for (const char* name : {"BOLL8", "BOLL", "BOLL33", "", "BOLL3 ", "MAINICON2"})
        EXPECT_TRUE(res::Find(name).empty()) << '"' << name << '"';
}

} // namespace
