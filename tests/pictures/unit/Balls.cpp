// SPDX-License-Identifier: MIT
// The embedded 24-bit pictures against their stated format: headers, row order, the balls'
// shapes row by row, their colours and their shading.
#include "pictures/unit/Kit.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pictures;

namespace {

// Adds the three channels unweighted, giving 0 to 765. Magenta scores 510, more than the 249 of
// BOLL1's highlight (2 + 1 + 246), so callers must skip the background before comparing
// brightness.
int Brightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

// A point outside the picture counts as background. The bounds test comes first, so image.pixel is
// not reached with a bad coordinate, and callers may ask about x + 1 or y + 1 at the last column
// or row.
bool IsMagenta(const QImage& image, int x, int y)
{
    return !image.rect().contains(x, y) || image.pixel(x, y) == kMagenta;
}

// ---- 24-bit pictures: header and layout ----

struct DibCase {
    const char* name;
    int side;
    // Side times side times 3 bytes: 32 * 32 * 3 = 3072. Rows of 48, 96 and 192 bytes are already
    // multiples of four, so no padding is counted.
    std::uint32_t imageSize;
    // The 40-byte header plus imageSize, as in 40 + 768 = 808 for SCOUT.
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
        // Asserted before the fields are read, because Le16 and Le32 index the bytes without a
        // bounds check.
        ASSERT_EQ(bytes.size(), c.totalSize);
        EXPECT_EQ(Le32(bytes, 0), 40u);
        EXPECT_EQ(Le32(bytes, 4), static_cast<std::uint32_t>(c.side));
        EXPECT_EQ(Le32(bytes, 8), static_cast<std::uint32_t>(c.side)); // positive: bottom row first
        EXPECT_EQ(Le16(bytes, 12), 1);
        EXPECT_EQ(Le16(bytes, 14), 24);
        EXPECT_EQ(Le32(bytes, 16), 0u);
        EXPECT_EQ(Le32(bytes, 20), c.imageSize);
        EXPECT_EQ(Le32(bytes, 24), 2834u);
        EXPECT_EQ(Le32(bytes, 28), 2834u);
        // No colour table, which is why the pixels begin directly at byte 40.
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
        const std::size_t rowBytes = static_cast<std::size_t>(c.side) * 3;
        for (int y = 0; y < c.side; ++y) {
            for (int x = 0; x < c.side; ++x) {
                // Row y is stored as row side - 1 - y. In a 32-pixel picture (0, 0) is at 40 + 31
                // * 96 = 3016, and (31, 31) is at 40 + 0 + 93 = 133.
                const std::size_t at
                    = 40 + static_cast<std::size_t>(c.side - 1 - y) * rowBytes + static_cast<std::size_t>(x) * 3;
                // An assertion rather than an expectation, so a wrong layout stops at its first
                // bad pixel instead of reporting thousands.
                ASSERT_EQ(image.pixel(x, y), qRgb(bytes[at + 2], bytes[at + 1], bytes[at])) << x << "," << y;
            }
        }
    }
}

// ---- Ball shapes ----

struct Band {
    // Both the row range and the column range are inclusive, so {7, 8, 2, 29} means 28 ball pixels
    // on each of two rows.
    int fromRow;
    int toRow;
    int first;
    int last;
};
// The bands must cover rows 0 to 31 once each. The widths mirror top to bottom: 278 pixels above,
// 256 in the eight full rows and 278 below make 812.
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
// The same scheme for 16 rows: 56 pixels above, 96 in the six full rows and 56 below make 208.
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
    std::span<const Band> bands;
    // Background and ball together must equal the picture's area: 212 + 812 = 1024, and 48 + 208 =
    // 256.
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
        const QImage image = CarriedPicture(c.name);
        ASSERT_FALSE(image.isNull());
        int rows = 0;
        int background = 0;
        int ball = 0;
        for (const Band& band : c.bands) {
            // The row count runs on across the bands, so a row missing from the table or listed
            // twice changes the total compared with the height.
            for (int y = band.fromRow; y <= band.toRow; ++y, ++rows) {
                for (int x = 0; x < image.width(); ++x) {
                    const bool inside = x >= band.first && x <= band.last;
                    // Comparing two truth values catches both errors: magenta within the band and
                    // a ball colour outside it.
                    EXPECT_EQ(image.pixel(x, y) == kMagenta, !inside) << "column " << x << ", row " << y;
                    // These totals come from the band table, not from the pixels. They check the
                    // table itself, while the expectation above ties the picture to it.
                    ++(inside ? ball : background);
                }
            }
        }
        EXPECT_EQ(rows, image.height());
        EXPECT_EQ(background, c.background);
        EXPECT_EQ(ball, c.ball);
    }
}

// ---- Ball colours and shading ----

struct ShadeCase {
    const char* name;
    // Must be the single brightest pixel of the ball: the test requires every other ball pixel to
    // be strictly darker.
    QPoint highlightAt;
    QRgb highlight;
    QRgb centre;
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
        const QImage image = CarriedPicture(c.name);
        ASSERT_FALSE(image.isNull());
        // An even side has no middle pixel. For 32 this gives 16, so (16, 16) is the lower right
        // of the four around the centre.
        const int half = image.width() / 2;
        EXPECT_EQ(image.pixel(c.highlightAt), c.highlight);
        EXPECT_EQ(image.pixel(half, half), c.centre);

        // Starts above any possible brightness, so the first ball pixel replaces it. A picture
        // with no ball would keep this value and fail the comparison below.
        int darkestBrightness = std::numeric_limits<int>::max();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (IsMagenta(image, x, y))
                    continue;
                darkestBrightness = std::min(darkestBrightness, Brightness(image.pixel(x, y)));
                if (QPoint(x, y) != c.highlightAt) {
                    EXPECT_LT(Brightness(image.pixel(x, y)), Brightness(c.highlight))
                        << x << "," << y << " outshines the highlight";
                }
            }
        EXPECT_EQ(darkestBrightness, Brightness(c.darkest));

        // Every darkest pixel has the darkest colour and sits on the lower-right rim.
        int darkestPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (IsMagenta(image, x, y) || Brightness(image.pixel(x, y)) != darkestBrightness)
                    continue;
                ++darkestPixels;
                // Different colours can share one brightness sum, so the exact colour is checked
                // as well.
                EXPECT_EQ(image.pixel(x, y), c.darkest) << x << "," << y;
                EXPECT_TRUE(x >= half && y >= half) << x << "," << y;
                // On the rim means that the right or the lower neighbour is background, and the
                // picture's edge counts as that.
                EXPECT_TRUE(IsMagenta(image, x + 1, y) || IsMagenta(image, x, y + 1))
                    << x << "," << y << " is not on the rim";
            }
        // Guards against the loop above passing without having examined a single pixel.
        EXPECT_GT(darkestPixels, 0);
    }
}

TEST(Pictures, BallShadingDarkensSteadilyFromTheHighlight)
{
    for (const ShadeCase& c : kShades) {
        SCOPED_TRACE(c.name);
        const QImage image = CarriedPicture(c.name);
        ASSERT_FALSE(image.isNull());

        // Down the diagonal from the highlight to the lower-right rim, every step is darker than the last.
        QPoint p = c.highlightAt;
        int steps = 0;
        // The walk ends at the first background pixel, or at the picture's edge, which IsMagenta
        // reports as background. The step expression moves p up to next before next advances, so
        // each comparison is between diagonal neighbours.
        for (QPoint next = p + QPoint(1, 1); !IsMagenta(image, next.x(), next.y());
             p = next, next += QPoint(1, 1), ++steps)
            EXPECT_LT(Brightness(image.pixel(next)), Brightness(image.pixel(p))) << next.x() << "," << next.y();
        // Keeps a very short walk from passing. SCOUT just meets it: from (5, 4) the last ball
        // pixel is (13, 12), which is 8 steps for a width of 16.
        EXPECT_GE(steps, image.width() / 2);

        // Smooth: side neighbours inside the ball never jump by more than a small step in any channel.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                for (const QPoint n : {QPoint(x + 1, y), QPoint(x, y + 1)}) {
                    // The jump from ball to magenta is not shading, so such pairs are skipped.
                    // This also keeps a neighbour outside the picture from being read below.
                    // Looking only right and down visits each pair once.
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

} // namespace
