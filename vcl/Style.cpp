// SPDX-License-Identifier: MIT
// The program's style: standard pictures that are read from their files when first shown.
#include "vcl/Style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace vcl {

namespace {

// A standard picture of `style`, read the first time it is painted or measured.
class PictureOnDemand : public QIconEngine {
public:
    PictureOnDemand(
        const QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option, const QWidget* widget)
        : style_(style)
        , which_(which)
        , widget_(widget)
    {
        // The option may be gone by the time the picture is read, so just its direction is copied;
        // with no option the application's direction stays.
        if (option)
            direction_ = option->direction;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Picture().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Picture().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // `size` counts device pixels, while QIcon wants logical ones beside the ratio: 32x32 at
        // scale 2 asks for 16x16 at ratio 2.
        return Picture().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Picture().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Picture().availableSizes(mode, state);
    }
    // A copy made after the reading takes the picture along; one made before reads it for itself.
    QIconEngine* clone() const override { return new PictureOnDemand(*this); }
    QString key() const override { return QStringLiteral("PictureOnDemand"); }

private:
    const QIcon& Picture()
    {
        // With the style destroyed, an unread picture stays an empty icon; one already read is
        // kept and outlasts the style.
        if (!read_ && style_) {
            QStyleOption option;
            option.direction = direction_;
            picture_ = style_->standardIcon(which_, &option, widget_);
            read_ = true;
        }
        return picture_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<const QWidget> widget_;
    Qt::LayoutDirection direction_ = QGuiApplication::layoutDirection();
    QIcon picture_;
    bool read_ = false;
};

} // namespace

QIcon PicturesOnDemandStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    // Hands over the base style, not this one: asking this one later would come back here and
    // yield another unread picture.
    return QIcon(new PictureOnDemand(baseStyle(), which, option, widget));
}

void UsePicturesOnDemand()
{
    // A second call changes nothing. The new style is built from the current one's name, as a
    // separate instance, because setStyle() deletes the application style it replaces.
    if (!dynamic_cast<PicturesOnDemandStyle*>(QApplication::style()))
        QApplication::setStyle(new PicturesOnDemandStyle(QApplication::style()->name()));
}

} // namespace vcl
