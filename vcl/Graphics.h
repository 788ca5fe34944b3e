// SPDX-License-Identifier: MIT
// Colours, fonts and pictures as the windows ask for them.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

class QWidget;

namespace vcl {

// Colours as red, green, blue.
using TColor = QRgb;
inline constexpr TColor clBlack = 0xff000000;
inline constexpr TColor clGreen = 0xff008000;
inline constexpr TColor clWhite = 0xffffffff;
inline constexpr TColor clBtnFace = 0xfff0f0f0;
inline constexpr TColor clWindowText = 0xff000000;

// Fills a widget's background with a colour, as a control painted opaque is.
void FillWith(QWidget* widget, TColor colour);

// A font as the windows ask for it: family, character height in pixels, bold or not.
struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Height = 11;
    bool Bold = false;
    QFont ToQFont() const;
};

// A picture whose changes redraw the image showing it.
class TPicture {
public:
    explicit TPicture(std::function<void()> changed)
        : changed_(std::move(changed))
    {
    }
    const QImage& Image() const { return image_; }
    void SetImage(const QImage& value);
    // Loads a bitmap that the program carries, by name without regard to case; a name
    // that the program does not carry leaves the picture as it was and returns false.
    [[nodiscard]] bool LoadFromResourceName(const QString& name);

private:
    QImage image_;
    std::function<void()> changed_;
};

} // namespace vcl
