// SPDX-License-Identifier: MIT
// The theme icons the install puts in hicolor: the program icon at every size, scaled
// without smoothing from 32 pixels up and redrawn with the balls outlined below.
#include "install/unit/Kit.h"
#include "res/Resources.h"
#include "vcl/Bitmap.h"

#include <QImage>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <iterator>

using install::Install;
using installed::kIconSizes;

// From 32 pixels up every theme size shows the program icon, scaled by picking pixels:
// each pixel is one of the icon's own pixels from the area it stands for, so no blended
// colour and no half-transparent edge can appear.
TEST_F(Install, LargeThemeIconsAreTheProgramIconScaledWithoutSmoothing)
{
    const QImage icon = vcl::DecodeIconImage(res::Find("MAINICON"));
    ASSERT_FALSE(icon.isNull());
    const int side = icon.width();
    for (int size : kIconSizes) {
        if (size < side)
            continue;
        SCOPED_TRACE(size);
        const QImage image = ThemeIcon(size);
        ASSERT_FALSE(image.isNull()) << "no theme icon of " << size << " pixels";
        int mismatches = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = image.pixel(x, y);
                bool fromIcon = false;
                for (int sy = y * side / size; !fromIcon && sy <= ((y + 1) * side - 1) / size; ++sy) {
                    for (int sx = x * side / size; !fromIcon && sx <= ((x + 1) * side - 1) / size; ++sx) {
                        const QRgb source = icon.pixel(sx, sy);
                        fromIcon = qAlpha(source) == 0 ? qAlpha(pixel) == 0 : pixel == source;
                    }
                }
                mismatches += fromIcon ? 0 : 1;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// Below 32 pixels the icon is drawn at its own size: still the 16 standard colours with a
// hard mask, still both balls and the burst between them, and each ball's black outline
// whole, so no pixel of a ball's body touches the transparent background or the edge.
TEST_F(Install, SmallThemeIconsKeepTheBallsOutlined)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb bigBall[] = {qRgb(0, 0, 255), qRgb(0, 0, 128), qRgb(0, 255, 255)}; // blue, navy, cyan
    const QRgb smallBall[] = {qRgb(255, 255, 255), qRgb(192, 192, 192)}; // white, silver
    const QImage icon = vcl::DecodeIconImage(res::Find("MAINICON"));
    ASSERT_FALSE(icon.isNull());
    QSet<QRgb> palette;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            palette.insert(icon.pixel(x, y));
    for (int size : kIconSizes) {
        if (size >= icon.width())
            continue;
        SCOPED_TRACE(size);
        const QImage image = ThemeIcon(size);
        ASSERT_FALSE(image.isNull()) << "no theme icon of " << size << " pixels";
        const auto transparent
            = [&](int x, int y) { return x < 0 || y < 0 || x >= size || y >= size || qAlpha(image.pixel(x, y)) == 0; };
        QMap<QRgb, int> count;
        QStringList breaks;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (transparent(x, y))
                    continue;
                const QRgb pixel = image.pixel(x, y);
                EXPECT_TRUE(palette.contains(pixel))
                    << "colour " << std::hex << pixel << " at " << std::dec << x << "," << y;
                ++count[pixel];
                const bool body = std::count(std::begin(bigBall), std::end(bigBall), pixel)
                        + std::count(std::begin(smallBall), std::end(smallBall), pixel)
                    > 0;
                if (body
                    && (transparent(x - 1, y) || transparent(x + 1, y) || transparent(x, y - 1)
                        || transparent(x, y + 1)))
                    breaks << QStringLiteral("%1,%2").arg(x).arg(y);
            }
        }
        EXPECT_TRUE(breaks.isEmpty()) << "ball pixels with no outline between them and the background: "
                                      << breaks.join(QLatin1Char(' ')).toStdString();
        for (QRgb colour : {black, yellow, red, bigBall[0], smallBall[0]})
            EXPECT_GT(count.value(colour), 0) << "no pixel of colour " << std::hex << colour;
    }
}
