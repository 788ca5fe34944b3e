// SPDX-License-Identifier: MIT
// The extra controls: an image that leaves out its background colour, a sunken scroll
// box, a bevelled panel, and a precise timer.
#include "vcl/ExtCtrls.h"

#include "vcl/Events.h"

#include <QFrame>
#include <QPainter>
#include <QTimer>

namespace vcl {

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner)
    , picture_([this] { Rebuild(); })
{
}

void TImage::Paint(QPainter& painter, const QRect& bounds) const
{
    // Natural size at the top-left corner, cut to the bounds; at high density the pixels
    // are scaled without smoothing, so the pictures stay crisp. A picture that fits takes
    // the painter's quicker way, with nothing to cut.
    if (pixmap_.isNull())
        return;
    if (bounds.width() >= pixmap_.width() && bounds.height() >= pixmap_.height())
        painter.drawPixmap(bounds.topLeft(), pixmap_);
    else
        painter.drawPixmap(bounds.topLeft(), pixmap_, QRect(QPoint(0, 0), bounds.size()));
}

void TImage::SetTransparent(bool value)
{
    transparent_ = value;
    Rebuild();
}

void TImage::Rebuild()
{
    const QImage& image = picture_.Image();
    if (image.isNull()) {
        pixmap_ = QPixmap();
    } else if (transparent_) {
        // The colour of the bottom-left pixel is left out wherever it occurs.
        const QRgb hole = image.pixel(0, image.height() - 1) | 0xff000000u;
        QImage masked = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < masked.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x)
                if ((row[x] | 0xff000000u) == hole)
                    row[x] = 0;
        }
        pixmap_ = QPixmap::fromImage(masked);
    } else {
        pixmap_ = QPixmap::fromImage(image);
    }
    Invalidate();
}

// ---------------------------------------------------------------------------------
// Scroll box and panel

TScrollBox::TScrollBox(TComponent* AOwner)
    : TWinControl(AOwner, new QFrame)
    , inner_(new ClientArea(Widget()))
{
    auto* frame = static_cast<QFrame*>(Widget());
    frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // A scroll box only holds other controls: a click on it gives it no focus.
    focusOnClick_ = false;
    Resized();
}

void TScrollBox::Resized()
{
    inner_->setGeometry(static_cast<QFrame*>(Widget())->contentsRect());
    AlignControls();
}

namespace {

// A panel face with a lowered outer and a raised inner bevel, one pixel each.
class PanelView : public ClientArea {
protected:
    void PaintFace(QPainter& painter) override
    {
        const QColor light(255, 255, 255);
        const QColor shadow(160, 160, 160);
        // The outer bevel runs along the first and the last row and column, the inner
        // one just inside it.
        QRect r = rect();
        auto bevel = [&](const QColor& topLeft, const QColor& bottomRight) {
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
            r.adjust(1, 1, -1, -1);
        };
        bevel(shadow, light);
        bevel(light, shadow);
    }
};

} // namespace

TPanel::TPanel(TComponent* AOwner)
    : TWinControl(AOwner, new PanelView)
{
    Widget()->setFocusPolicy(Qt::NoFocus);
    SetColor(clBtnFace);
}

TTimer::TTimer(TComponent* AOwner)
    : TComponent(AOwner)
    , timer_(new QTimer)
{
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, [this] { Fire(OnTimer, this); });
    Update();
}

TTimer::~TTimer() { delete timer_; }

void TTimer::SetEnabled(bool value)
{
    if (value != enabled_) {
        enabled_ = value;
        Update();
    }
}

void TTimer::SetInterval(int value)
{
    if (value != interval_) {
        interval_ = value;
        Update();
    }
}

void TTimer::Update()
{
    timer_->stop();
    if (enabled_ && interval_ > 0)
        timer_->start(interval_);
}

} // namespace vcl
