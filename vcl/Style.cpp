// SPDX-License-Identifier: MIT
// The program's style: the focus rectangle on buttons, and standard pictures that are read
// from their files when first shown.
#include "vcl/Style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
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
        // The option belongs to the caller and may be gone when the picture is read, so only its
        // direction is copied; without an option the application's direction stays.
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
        // QIcon::pixmap takes a device-independent size and applies the ratio itself: 32 by 32 at
        // scale 2 becomes a request for 16 by 16 at ratio 2.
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
    // The copy takes the picture along if it has been read; otherwise it reads its own when first
    // needed.
    QIconEngine* clone() const override { return new PictureOnDemand(*this); }
    QString key() const override { return QStringLiteral("PictureOnDemand"); }

private:
    const QIcon& Picture()
    {
        // If the style is destroyed before the first read, the picture stays an empty icon; one
        // already read remains usable.
        if (!read_ && style_) {
            QStyleOption option;
            option.direction = direction_;
            picture_ = style_->standardIcon(which_, &option, widget_);
            read_ = true;
        }
        return picture_;
    }

    // An icon can outlive the style and the widget it was asked for, so both are held by pointers
    // that turn null.
    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<const QWidget> widget_;
    Qt::LayoutDirection direction_ = QGuiApplication::layoutDirection();
    QIcon picture_;
    bool read_ = false;
};

// Marks its window as one whose focus a key moved each time the window is shown: Qt clears
// that mark as it shows a window.
class FocusMarkOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        // The event is only observed: returning false lets the window handle it as usual.
        return false;
    }
};

} // namespace

void ShowFocusAtOnce(QWidget* window) { window->installEventFilter(new FocusMarkOnShow(window)); }

void FocusRectStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The button is drawn first, so that the focus rectangle lies on top of it.
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus))
        return;
    QStyleOptionFocusRect focus;
    // This copies the part common to style options, such as state, palette and direction. It also
    // overwrites the rectangle, so the focus rectangle's own must be set afterwards.
    focus.QStyleOption::operator=(*option);
    focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
    focus.backgroundColor = option->palette.color(QPalette::Button);
    drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

void ShowFocusRect(QPushButton* button)
{
    auto* style = new FocusRectStyle;
    // QWidget::setStyle takes no ownership; the parent is what deletes the style.
    style->setParent(button);
    button->setStyle(style);
}

QIcon PicturesOnDemandStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    // The base style is handed over, not this one: asked later for the same picture, this style
    // would return yet another on-demand icon, without end.
    return QIcon(new PictureOnDemand(baseStyle(), which, option, widget));
}

void UsePicturesOnDemand()
{
    // A second call finds the style in place and does nothing. The base is made afresh from the
    // current style's name, since QApplication::setStyle deletes the style it replaces.
    if (!dynamic_cast<PicturesOnDemandStyle*>(QApplication::style()))
        QApplication::setStyle(new PicturesOnDemandStyle(QApplication::style()->name()));
}

} // namespace vcl
