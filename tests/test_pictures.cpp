// SPDX-License-Identifier: MIT
// The embedded pictures against their stated formats, shapes and colours; the decoders against bad bytes.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "res/Resources.h"
#include "vcl/Bitmap.h"

namespace {

// Checks the embedded pictures at two levels: the raw bytes that res::Find returns, and the images
// that the vcl decoders make from them. Tables state what each picture must hold, and the tests
// walk them, using the little-endian readers for header fields and the magenta background colour
// to tell a shape from its surroundings. The last tests turn to the decoders: they copy a good
// picture, damage one thing in the copy and expect a null image. The tests share constant tables
// and helpers but no changing state, so they can run in any order.
constexpr QRgb kMagenta = qRgb(255, 0, 255);

// Reads four bytes, lowest first: 00 0C 00 00 gives 0x0C00, or 3072. The span does not check its
// index, so the caller must know that at + 3 is inside it; the tests assert the size first.
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at)
{
    // Bytes promote to int before they are shifted. The cast makes the top byte's shift unsigned,
    // so a value with its highest bit set does not pass through a negative int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Overwrites four bytes in place, lowest first, and never grows the vector: 0xFFFFFFE0 is stored
// as E0 FF FF FF. The range from at to at + 3 must already exist.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// An unknown name gives empty bytes and so a null image, which is why the picture tests assert on
// the image before they read its pixels.
QImage Dib(const char* name) { return vcl::DecodeDib(res::Find(name)); }

// An unweighted sum from 0 to 765, with alpha left out. Pure red and pure green both count 255, so
// equal brightness does not mean equal colour.
int Brightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

bool IsMagenta(const QImage& image, int x, int y)
{
    // A place outside the picture counts as background, so a ball that touches the picture's edge
    // has its rim there. The bounds test must come first, because it keeps pixel() from being
    // asked for a place that does not exist.
    return !image.rect().contains(x, y) || image.pixel(x, y) == kMagenta;
}

// ---- 24-bit pictures: header and layout ----

struct DibCase {
    const char* name;
    int side;
    // Side times side times 3 bytes: 32 x 32 x 3 = 3072. The rows need no padding, since each side
    // in the table is a multiple of 4.
    std::uint32_t imageSize;
    // The 40-byte header plus the pixels: 3072 + 40 = 3112.
    std::size_t totalSize;
};
constexpr DibCase kDibs[] = {
    {"BOLL1", 32, 3072, 3112},
    {"BOLL2", 32, 3072, 3112},
    {"BOLL3", 32, 3072, 3112},
    {"BOLL4", 32, 3072, 3112},
    {"BOLL5", 32, 3072, 3112},
    {"BOLL6", 32, 3072, 3112},
    {"BOLL7", 32, 3072, 3112},
    {"SCOUT", 16, 768, 808},
    {"SPLASHLOGO", 64, 12288, 12328},
};

TEST(Pictures, DibHeadersAndSizes)
{
    for (const DibCase& c : kDibs) {
        SCOPED_TRACE(c.name);
        const auto bytes = res::Find(c.name);
        // Fatal, so that the fixed offsets below are read only from bytes that are really there.
        // It ends the whole test, and the pictures after a failing one are then not looked at.
        ASSERT_EQ(bytes.size(), c.totalSize);
        EXPECT_EQ(Le32(bytes, 0), 40u);
        EXPECT_EQ(Le32(bytes, 4), static_cast<std::uint32_t>(c.side));
        EXPECT_EQ(Le32(bytes, 8), static_cast<std::uint32_t>(c.side)); // positive: bottom row first
        EXPECT_EQ(Le16(bytes, 12), 1);
        EXPECT_EQ(Le16(bytes, 14), 24);
        EXPECT_EQ(Le32(bytes, 16), 0u);
        EXPECT_EQ(Le32(bytes, 20), c.imageSize);
        // Offsets 24 and 28 hold the horizontal and vertical resolution in pixels per metre.
        EXPECT_EQ(Le32(bytes, 24), 2834u);
        EXPECT_EQ(Le32(bytes, 28), 2834u);
        // No colours are declared, so no colour table stands between header and pixels. The next
        // test relies on this when it takes byte 40 as the first pixel.
        EXPECT_EQ(Le32(bytes, 32), 0u);
        EXPECT_EQ(Le32(bytes, 36), 0u);
    }
}

TEST(Pictures, DecodeDibReadsBottomRowFirstInBlueGreenRedOrder)
{
    for (const DibCase& c : kDibs) {
        SCOPED_TRACE(c.name);
        const auto bytes = res::Find(c.name);
        const QImage image = vcl::DecodeDib(bytes);
        ASSERT_EQ(image.size(), QSize(c.side, c.side));
        // DIB rows are padded to a multiple of 4 bytes. Sides of 16, 32 and 64 give 48, 96 and 192
        // bytes, which need none; a picture with another width might need rounding up here.
        const std::size_t rowBytes = static_cast<std::size_t>(c.side) * 3;
        for (int y = 0; y < c.side; ++y) {
            for (int x = 0; x < c.side; ++x) {
                // Row y counts from the top while the bytes start with the bottom row. For a side
                // of 32, pixel (1, 0) is at 40 + 31 * 96 + 3 = 3019, and pixel (0, 31) is at 40.
                const std::size_t at
                    = 40 + static_cast<std::size_t>(c.side - 1 - y) * rowBytes + static_cast<std::size_t>(x) * 3;
                // Fatal, so a wrong row or byte order reports one pixel instead of thousands. qRgb
                // is opaque, so the decoded pixel must be opaque too.
                ASSERT_EQ(image.pixel(x, y), qRgb(bytes[at + 2], bytes[at + 1], bytes[at])) << x << "," << y;
            }
        }
    }
}

// ---- Ball shapes ----

struct Band {
    // Rows and columns are both inclusive at each end: {7, 8, 2, 29} puts columns 2 to 29, 28
    // pixels, inside the ball on rows 7 and 8.
    int fromRow;
    int toRow;
    int first;
    int last;
};
// The bands must cover rows 0 to 31 in turn without gap or overlap. Their widths add up to 812
// pixels, which leaves 1024 - 812 = 212 for the background.
constexpr Band kBallBands[] = {
    {0, 0, 12, 19},
    {1, 1, 9, 22},
    {2, 2, 7, 24},
    {3, 3, 6, 25},
    {4, 4, 5, 26},
    {5, 5, 4, 27},
    {6, 6, 3, 28},
    {7, 8, 2, 29},
    {9, 11, 1, 30},
    {12, 19, 0, 31},
    {20, 22, 1, 30},
    {23, 24, 2, 29},
    {25, 25, 3, 28},
    {26, 26, 4, 27},
    {27, 27, 5, 26},
    {28, 28, 6, 25},
    {29, 29, 7, 24},
    {30, 30, 9, 22},
    {31, 31, 12, 19},
};
// The same scheme for 16 rows: 208 pixels inside and 256 - 208 = 48 outside.
constexpr Band kScoutBands[] = {
    {0, 0, 5, 10},
    {1, 1, 3, 12},
    {2, 2, 2, 13},
    {3, 4, 1, 14},
    {5, 10, 0, 15},
    {11, 12, 1, 14},
    {13, 13, 2, 13},
    {14, 14, 3, 12},
    {15, 15, 5, 10},
};

struct ShapeCase {
    const char* name;
    // A view of one of the band tables above, which are constants and outlive it.
    std::span<const Band> bands;
    int background;
    int ball;
};
constexpr ShapeCase kShapes[] = {
    {"BOLL1", kBallBands, 212, 812},
    {"BOLL2", kBallBands, 212, 812},
    {"BOLL3", kBallBands, 212, 812},
    {"BOLL4", kBallBands, 212, 812},
    {"BOLL5", kBallBands, 212, 812},
    {"BOLL6", kBallBands, 212, 812},
    {"BOLL7", kBallBands, 212, 812},
    {"SCOUT", kScoutBands, 48, 208},
};

TEST(Pictures, BallShapesFollowTheirTablesRowByRow)
{
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        const QImage image = Dib(c.name);
        ASSERT_FALSE(image.isNull());
        int rows = 0;
        int background = 0;
        int ball = 0;
        for (const Band& band : c.bands) {
            for (int y = band.fromRow; y <= band.toRow; ++y, ++rows) {
                for (int x = 0; x < image.width(); ++x) {
                    const bool inside = x >= band.first && x <= band.last;
                    // Compares two truths, so it fails both for a magenta pixel inside the ball
                    // and for a coloured one outside it.
                    EXPECT_EQ(image.pixel(x, y) == kMagenta, !inside) << "column " << x << ", row " << y;
                    // Counts by the table, not by the pixel. The totals below therefore check the
                    // band table itself, while the comparison above ties the picture to it.
                    ++(inside ? ball : background);
                }
            }
        }
        // A band left out or listed twice would show here as too few or too many rows.
        EXPECT_EQ(rows, image.height());
        EXPECT_EQ(background, c.background);
        EXPECT_EQ(ball, c.ball);
    }
}

// ---- Ball colours and shading ----

struct ShadeCase {
    const char* name;
    QPoint highlightAt;
    QRgb highlight;
    QRgb centre;
    // Darkest by the sum of the channels, not by each of them: BOLL1 goes from (2, 1, 246), sum
    // 249, to (36, 6, 88), sum 130, although its red and green rise.
    QRgb darkest;
};
const ShadeCase kShades[] = {
    {"BOLL1", {8, 9}, qRgb(2, 1, 246), qRgb(17, 3, 178), qRgb(36, 6, 88)},
    {"BOLL2", {7, 7}, qRgb(255, 0, 0), qRgb(190, 0, 6), qRgb(110, 0, 14)},
    {"BOLL3", {7, 6}, qRgb(255, 255, 0), qRgb(193, 192, 0), qRgb(123, 120, 0)},
    {"BOLL4", {7, 6}, qRgb(0, 255, 0), qRgb(0, 170, 21), qRgb(0, 75, 44)},
    {"BOLL5", {6, 5}, qRgb(200, 164, 110), qRgb(147, 111, 66), qRgb(92, 55, 20)},
    {"BOLL6", {7, 7}, qRgb(226, 0, 127), qRgb(155, 0, 96), qRgb(69, 0, 57)},
    {"BOLL7", {7, 7}, qRgb(115, 115, 115), qRgb(74, 74, 74), qRgb(26, 26, 26)},
    {"SCOUT", {5, 4}, qRgb(230, 230, 230), qRgb(191, 190, 191), qRgb(130, 131, 130)},
};

TEST(Pictures, BallsHaveTheirStatedColoursAtTheirPlaces)
{
    for (const ShadeCase& c : kShades) {
        SCOPED_TRACE(c.name);
        const QImage image = Dib(c.name);
        ASSERT_FALSE(image.isNull());
        const int half = image.width() / 2;
        EXPECT_EQ(image.pixel(c.highlightAt), c.highlight);
        EXPECT_EQ(image.pixel(half, half), c.centre);

        // Starts above any real sum, so a picture with nothing but background keeps this value and
        // fails the comparison with the darkest colour.
        int darkestBrightness = std::numeric_limits<int>::max();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (IsMagenta(image, x, y))
                    continue;
                darkestBrightness = std::min(darkestBrightness, Brightness(image.pixel(x, y)));
                // The highlight is exempt because it cannot be darker than itself. For all other
                // ball pixels the comparison is strict, so the highlight is the single brightest
                // pixel.
                if (QPoint(x, y) != c.highlightAt) {
                    EXPECT_LT(Brightness(image.pixel(x, y)), Brightness(c.highlight))
                        << x << "," << y << " outshines the highlight";
                }
            }
        // Compares sums only; the second pass checks the colour itself, since different colours
        // can share a sum.
        EXPECT_EQ(darkestBrightness, Brightness(c.darkest));

        // Every darkest pixel has the darkest colour and sits on the lower-right rim.
        int darkestPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (IsMagenta(image, x, y) || Brightness(image.pixel(x, y)) != darkestBrightness)
                    continue;
                ++darkestPixels;
                EXPECT_EQ(image.pixel(x, y), c.darkest) << x << "," << y;
                EXPECT_TRUE(x >= half && y >= half) << x << "," << y;
                // On the rim means that the right or the lower neighbour is background or lies
                // outside the picture.
                EXPECT_TRUE(IsMagenta(image, x + 1, y) || IsMagenta(image, x, y + 1))
                    << x << "," << y << " is not on the rim";
            }
        EXPECT_GT(darkestPixels, 0);
    }
}

TEST(Pictures, BallShadingDarkensSteadilyFromTheHighlight)
{
    for (const ShadeCase& c : kShades) {
        SCOPED_TRACE(c.name);
        const QImage image = Dib(c.name);
        ASSERT_FALSE(image.isNull());

        // Down the diagonal from the highlight to the lower-right rim, every step is darker than the last.
        QPoint p = c.highlightAt;
        int steps = 0;
        // p trails next by one step, so each pass compares two diagonal neighbours. The walk ends
        // at the background or the picture's edge: for BOLL1 it goes from (8, 9) to (26, 27), 18
        // steps.
        for (QPoint next = p + QPoint(1, 1); !IsMagenta(image, next.x(), next.y());
             p = next, next += QPoint(1, 1), ++steps)
            EXPECT_LT(Brightness(image.pixel(next)), Brightness(image.pixel(p))) << next.x() << "," << next.y();
        // Keeps the loop above from passing with few or no comparisons. SCOUT just meets it, with
        // 8 steps from (5, 4) to (13, 12) in a picture 16 wide.
        EXPECT_GE(steps, image.width() / 2);

        // Smooth: side neighbours inside the ball never jump by more than a small step in any channel.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                for (const QPoint n : {QPoint(x + 1, y), QPoint(x, y + 1)}) {
                    // Only right and lower neighbours are tried, which covers each pair once.
                    // Pairs that touch the background are skipped, as the jump to magenta is no
                    // shading.
                    if (IsMagenta(image, x, y) || IsMagenta(image, n.x(), n.y()))
                        continue;
                    const QRgb a = image.pixel(x, y);
                    const QRgb b = image.pixel(n);
                    const int jump = std::max(
                        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                    EXPECT_LE(jump, 12) << x << "," << y << " to " << n.x() << "," << n.y();
                }
    }
}

// ---- Splash logo ----

TEST(Pictures, SplashLogoIsACircularEmblemOnMagenta)
{
    const QImage image = Dib("SPLASHLOGO");
    ASSERT_EQ(image.size(), QSize(64, 64));
    int background = 0;
    QRect emblem;
    for (int y = 0; y < 64; ++y) {
        // Stays -1 on a row without emblem pixels, and the gap check below then does not run for
        // that row.
        int first = -1;
        int last = -1;
        for (int x = 0; x < 64; ++x) {
            if (image.pixel(x, y) == kMagenta) {
                ++background;
            } else {
                if (first < 0)
                    first = x;
                last = x;
                // Uniting with an empty QRect gives the other rectangle, so the first pixel starts
                // the bounding box and later ones stretch it.
                emblem |= QRect(x, y, 1, 1);
            }
        }
        // No magenta between the emblem's first and last pixel on any row.
        for (int x = first; first >= 0 && x <= last; ++x)
            EXPECT_NE(image.pixel(x, y), kMagenta) << x << "," << y;
    }
    // This leaves 4096 - 1252 = 2844 emblem pixels, close to the 2827 of a circle 60 across.
    EXPECT_EQ(background, 1252);
    // Built from two corners, both inclusive: 60 by 60 pixels with a margin of 2 on each side.
    EXPECT_EQ(emblem, QRect(QPoint(2, 2), QPoint(61, 61)));
    for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)})
        EXPECT_EQ(image.pixel(corner), kMagenta) << corner.x() << "," << corner.y();
}

TEST(Pictures, SplashLogoDrawing)
{
    const QImage image = Dib("SPLASHLOGO");
    ASSERT_FALSE(image.isNull());
    // Looks for at least one matching pixel. QRect's right() and bottom() are inclusive, so
    // QRect(4, 4, 28, 56) covers columns 4 to 31 and rows 4 to 59. The area must lie within the
    // image.
    const auto any = [&image](QRect area, const std::function<bool(QRgb)>& looks) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (looks(image.pixel(x, y)))
                    return true;
        return false;
    };
    // Ranges instead of exact colours, so shaded pixels match as well; only black and white below
    // are exact.
    const auto blue = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 130; };
    const auto darkPurple = [](QRgb c) { return qBlue(c) < 130 && qRed(c) > qGreen(c) + 20 && qBlue(c) > qRed(c); };
    const auto black = [](QRgb c) { return c == qRgb(0, 0, 0); };
    const auto yellow = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 180 && qBlue(c) < 60; };
    const auto green = [](QRgb c) { return qGreen(c) > 140 && qRed(c) < 60 && qBlue(c) < 80; };
    const auto white = [](QRgb c) { return c == qRgb(255, 255, 255); };

    EXPECT_TRUE(blue(image.pixel(14, 14)));
    EXPECT_TRUE(darkPurple(image.pixel(50, 50)));
    for (const QPoint rim : {QPoint(2, 31), QPoint(61, 32), QPoint(31, 2), QPoint(32, 61)})
        EXPECT_TRUE(black(image.pixel(rim))) << rim.x() << "," << rim.y();
    EXPECT_TRUE(any(QRect(4, 4, 28, 56), yellow));
    EXPECT_TRUE(any(QRect(32, 4, 28, 56), green));
    EXPECT_TRUE(any(QRect(16, 16, 32, 32), white));
}

// ---- Program icon ----

TEST(Pictures, IconImageHeaderPaletteAndSizes)
{
    const auto bytes = res::Find("MAINICON");
    // 40 bytes of header, 64 of palette, 512 of colour rows and 128 of mask.
    ASSERT_EQ(bytes.size(), 744u);
    EXPECT_EQ(Le32(bytes, 0), 40u);
    EXPECT_EQ(Le32(bytes, 4), 32u);
    // Twice the visible height of 32, because an icon image counts its colour rows and its mask
    // rows together.
    EXPECT_EQ(Le32(bytes, 8), 64u);
    EXPECT_EQ(Le16(bytes, 12), 1);
    EXPECT_EQ(Le16(bytes, 14), 4);
    EXPECT_EQ(Le32(bytes, 16), 0u);

    constexpr std::array<std::array<int, 3>, 16> kPalette{{
        {0, 0, 0},
        {128, 0, 0},
        {0, 128, 0},
        {128, 128, 0},
        {0, 0, 128},
        {128, 0, 128},
        {0, 128, 128},
        {192, 192, 192},
        {128, 128, 128},
        {255, 0, 0},
        {0, 255, 0},
        {255, 255, 0},
        {0, 0, 255},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 255},
    }};
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        // Entries are stored as blue, green, red and a zero byte. Entry 9 is at 40 + 36 = 76,
        // where the bytes 0, 0, 255, 0 give the table's red.
        const std::size_t at = 40 + 4 * i;
        // The outer parentheses keep the macro from splitting the braced values at their commas.
        EXPECT_EQ((std::array<int, 4>{bytes[at + 2], bytes[at + 1], bytes[at], bytes[at + 3]}),
            (std::array<int, 4>{kPalette[i][0], kPalette[i][1], kPalette[i][2], 0}))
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
    // Without an alpha channel pixels read as opaque, and the mask could not show in the image at
    // all.
    ASSERT_TRUE(image.hasAlphaChannel());
    int transparent = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Colour rows and mask are both stored bottom row first, so one flipped row number
            // serves for both.
            const std::size_t row = static_cast<std::size_t>(31 - y);
            // One bit per pixel, leftmost in the highest bit, 4 bytes per row. For x = 10 that is
            // byte 1 of the row and bit 0x80 >> 2 = 0x20.
            const bool masked = bytes[40 + 64 + 512 + row * 4 + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8));
            const std::uint8_t packed = bytes[40 + 64 + row * 16 + static_cast<std::size_t>(x / 2)];
            // Two pixels share a byte, the left one in the high half. From 0x9C an even x takes
            // entry 9, at byte 76, and an odd x takes entry 12, at byte 88.
            const std::size_t entry = 40 + 4 * static_cast<std::size_t>(x % 2 == 0 ? packed >> 4 : packed & 0x0F);
            if (masked) {
                ++transparent;
                // Only the alpha of a masked pixel is checked; its colour is left open.
                EXPECT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
            } else {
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
    // The comparison includes alpha and qRgb is opaque, so a transparent pixel is not counted, not
    // even as black.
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
        // A lower bound, so the drawing may hold more of the colour than stated.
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
    const auto reference = res::Find("BOLL3");
    // Without this, lookups that all found nothing would agree with each other and pass.
    ASSERT_FALSE(reference.empty());
    EXPECT_NE(reference.data(), res::Find("BOLL2").data());
    for (const char* name : {"Boll3", "boll3", "BOLL3", "bOlL3"}) {
        const auto found = res::Find(name);
        // Equal addresses show that each spelling leads to the same stored bytes, not just to
        // equal content.
        EXPECT_EQ(found.data(), reference.data()) << name;
        EXPECT_EQ(found.size(), reference.size()) << name;
    }
}

TEST(Resources, UnknownNamesFindNothing)
{
    // Near misses: a number past the last ball, a shared prefix, an extra character, a trailing
    // space. They fail a lookup that matches only part of a name.
    for (const char* name : {"BOLL8", "BOLL", "BOLL33", "", "BOLL3 ", "MAINICON2"})
        EXPECT_TRUE(res::Find(name).empty()) << '"' << name << '"';
}

// ---- Decoders against bad bytes ----

using Damage = std::function<void(std::vector<std::uint8_t>&)>;
struct BadCase {
    const char* what;
    // Edits the bytes in place, so each case needs a fresh copy of the picture.
    Damage damage;
};

Damage Truncate(std::size_t size)
{
    // The size is captured by value, because the returned function outlives this call.
    return [size](std::vector<std::uint8_t>& b) { b.resize(size); };
}
// Apply it only to bytes that reach at + 4, since Put32 does not extend them.
Damage Field32(std::size_t at, std::uint32_t value)
{
    return [at, value](std::vector<std::uint8_t>& b) { Put32(b, at, value); };
}
Damage Field16(std::size_t at, std::uint16_t value)
{
    return [at, value](std::vector<std::uint8_t>& b) {
        b[at] = static_cast<std::uint8_t>(value);
        b[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
}

std::vector<std::uint8_t> Copy(const char* name)
{
    const auto bytes = res::Find(name);
    return {bytes.begin(), bytes.end()};
}

TEST(Bitmap, DecodeDibRejectsDamagedBytes)
{
    // Each case spoils one thing in BOLL1. Read as signed, 0xFFFFFFE0 is -32 and 0x80000001 is
    // -2147483647, a huge top-down height. Three bytes for each of 0x7FFFFFFF columns no longer
    // fit in 32 bits. Four colour table entries take 16 bytes, so the pixels would end at 3128 in
    // a file of 3112.
    const BadCase cases[] = {
        {"empty", Truncate(0)},
        {"header cut short", Truncate(39)},
        {"header only", Truncate(40)},
        {"last byte missing", Truncate(3111)},
        {"core header size", Field32(0, 12)},
        {"zero width", Field32(4, 0)},
        {"negative width", Field32(4, 0xFFFFFFE0)},
        {"enormous width", Field32(4, 0x7FFFFFFF)},
        {"zero height", Field32(8, 0)},
        {"enormous height", Field32(8, 0x80000001)},
        {"two planes", Field16(12, 2)},
        {"8 bits per pixel", Field16(14, 8)},
        {"32 bits per pixel", Field16(14, 32)},
        {"run-length compressed", Field32(16, 1)},
        {"colour table past the end", Field32(32, 0xFFFFFFFF)},
        {"colour table pushes pixels past the end", Field32(32, 4)},
    };
    // The undamaged picture must decode first; otherwise a decoder that refused everything would
    // pass all the cases.
    ASSERT_FALSE(vcl::DecodeDib(res::Find("BOLL1")).isNull());
    for (const BadCase& c : cases) {
        std::vector<std::uint8_t> bytes = Copy("BOLL1");
        c.damage(bytes);
        EXPECT_TRUE(vcl::DecodeDib(bytes).isNull()) << c.what;
    }
    // The icon's bytes are whole, but they have 4 bits per pixel and not 24.
    EXPECT_TRUE(vcl::DecodeDib(res::Find("MAINICON")).isNull());
}

TEST(Bitmap, DecodeDibReadsTopDownRows)
{
    std::vector<std::uint8_t> bytes = Copy("BOLL1");
    // A negative height means that the top row is stored first. The pixel bytes stay as they were,
    // so the same picture must come out upside down.
    Put32(bytes, 8, static_cast<std::uint32_t>(-32));
    const QImage flipped = vcl::DecodeDib(bytes);
    ASSERT_FALSE(flipped.isNull());
    EXPECT_EQ(flipped, Dib("BOLL1").mirrored(false, true));
}

TEST(Bitmap, DecodeIconImageRejectsDamagedBytes)
{
    // The cuts fall at the section ends: 40 after the header, 104 after the palette, 616 after the
    // colour rows. Unlike the other decoder, this one must refuse a negative height. With 2
    // colours the sections need only 688 of the 744 bytes, so the bytes suffice, but colour
    // numbers from 2 up have no entry.
    const BadCase cases[] = {
        {"empty", Truncate(0)},
        {"header only", Truncate(40)},
        {"palette only", Truncate(104)},
        {"mask missing", Truncate(616)},
        {"last byte missing", Truncate(743)},
        {"core header size", Field32(0, 12)},
        {"zero width", Field32(4, 0)},
        {"enormous width", Field32(4, 0x7FFFFFFF)},
        {"odd height", Field32(8, 63)},
        {"negative height", Field32(8, static_cast<std::uint32_t>(-64))},
        {"two planes", Field16(12, 2)},
        {"24 bits per pixel", Field16(14, 24)},
        {"compressed", Field32(16, 2)},
        {"more than 16 colours", Field32(32, 17)},
        {"pixels beyond a 2-colour palette", Field32(32, 2)},
    };
    ASSERT_FALSE(vcl::DecodeIconImage(res::Find("MAINICON")).isNull());
    for (const BadCase& c : cases) {
        std::vector<std::uint8_t> bytes = Copy("MAINICON");
        c.damage(bytes);
        EXPECT_TRUE(vcl::DecodeIconImage(bytes).isNull()) << c.what;
    }
    // The reverse of the check in the other decoder's test: a whole 24-bit picture is no icon
    // image.
    EXPECT_TRUE(vcl::DecodeIconImage(res::Find("BOLL1")).isNull());
}

} // namespace
