// SPDX-License-Identifier: MIT
// blobrush-icons: writes the hicolor theme icons of the desktop entry. From 32 pixels up
// each is the program icon itself, every pixel kept sharp; below 32 the icon's scene is
// drawn afresh at that size, since dropping rows and columns of the 32-pixel picture
// would break the balls' outlines.
#include "res/Resources.h"
#include "res/draw/Pictures.h"
#include "vcl/Bitmap.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

constexpr int kProgramIconSize = 32;

QImage IconOfSize(const QImage& programIcon, int size)
{
    if (size < kProgramIconSize)
        return vcl::DecodeIconImage(draw::EncodeIconImage4(draw::DrawIconPicture(size)));
    // Nearest-neighbour scaling: a 16-colour picture with a hard mask must not gain
    // blended colours or half-transparent edges.
    return programIcon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: blobrush-icons THEME-DIR ICON-NAME SIZE...\n");
        return 2;
    }
    const QImage icon = vcl::DecodeIconImage(res::Find("MAINICON"));
    if (icon.isNull()) {
        std::fprintf(stderr, "blobrush-icons: the program icon does not decode\n");
        return 1;
    }
    const QString themeDir = QString::fromLocal8Bit(argv[1]);
    const QString iconName = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "blobrush-icons: not a size: %s\n", argv[i]);
            return 2;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(themeDir).arg(size);
        const QString file = dir + QLatin1Char('/') + iconName + QStringLiteral(".png");
        const QImage image = IconOfSize(icon, size);
        if (image.isNull() || !QDir().mkpath(dir) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "blobrush-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
