// SPDX-License-Identifier: MIT
// Fonts, pictures loaded from what the program carries, and filled backgrounds.
#include "vcl/Graphics.h"

#include "res/Resources.h"
#include "vcl/Bitmap.h"

#include <QPalette>
#include <QWidget>

namespace vcl {

void FillWith(QWidget* widget, TColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(colour));
    widget->setPalette(palette);
    // Qt leaves a child widget's background unpainted by default, so the palette colour alone
    // would not show.
    widget->setAutoFillBackground(true);
}

QFont TFont::ToQFont() const
{
    QFont font(Name);
    font.setPixelSize(Height);
    font.setBold(Bold);
    // Windows' own "MS Sans Serif" is a bitmap font, which Qt asks for by the height of its cells where Windows
    // gives the height of its characters: 11 pixels become the 10-point face, and every text outgrows its box.
    // An outline font of the metrics the layouts were made for stands in, as on Linux.
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

void TPicture::SetImage(const QImage& value)
{
    // Stored before the callback runs, because TImage rebuilds its pixmap from Image() there.
    image_ = value;
    if (changed_)
        changed_();
}

bool TPicture::LoadFromResourceName(const QString& name)
{
    const auto bytes = res::Find(name.toStdString());
    if (bytes.empty())
        return false;
    QImage image = DecodeDib(bytes);
    // Bytes that don't decode also leave the old picture in place, with no callback run.
    if (image.isNull())
        return false;
    SetImage(image);
    return true;
}

} // namespace vcl
