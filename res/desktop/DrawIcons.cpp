// blobrush-icons: writes the hicolor theme icons of the desktop entry, each size drawn
// from the program icon itself with every pixel kept sharp.
#include "res/Resources.h"
#include "vcl/Bitmap.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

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
        // Nearest-neighbour scaling: a 16-colour picture with a hard mask must not gain
        // blended colours or half-transparent edges.
        const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!QDir().mkpath(dir) || !scaled.save(file, "PNG")) {
            std::fprintf(stderr, "blobrush-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
