// SPDX-License-Identifier: MIT
// The extra controls: an image that leaves out its background colour, a sunken scroll
// box, a bevelled panel, and a precise timer.
#include "vcl/ExtCtrls.h"

#include "vcl/Events.h"

#include <QFrame>
#include <QPainter>
#include <QTimer>

namespace vcl {

class TImage::View : public QWidget {
public:
    QPixmap pixmap;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Natural size at the top-left corner; at high density the pixels are scaled
        // without smoothing, so the pictures stay crisp.
        if (pixmap.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(QRect(QPoint(0, 0), pixmap.size()), pixmap);
    }
};

TImage::TImage(TComponent* AOwner)
    : TControl(AOwner, new View)
    , picture_([this] { Rebuild(); })
    , view_(static_cast<View*>(Widget()))
{
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setAttribute(Qt::WA_TransparentForMouseEvents);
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
        view_->pixmap = QPixmap();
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
        view_->pixmap = QPixmap::fromImage(masked);
    } else {
        view_->pixmap = QPixmap::fromImage(image);
    }
    view_->update();
}

// ---------------------------------------------------------------------------------
// Scroll box and panel

TScrollBox::TScrollBox(TComponent* AOwner)
    : TWinControl(AOwner, new QFrame)
    , inner_(new QWidget(Widget()))
{
    auto* frame = static_cast<QFrame*>(Widget());
    frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // A scroll box only holds other controls: a click on it gives it no focus.
    focusOnClick_ = false;
    // An opaque inner area keeps a moving ball from repainting the border around it.
    inner_->setAutoFillBackground(true);
    Resized();
}

void TScrollBox::Resized()
{
    inner_->setGeometry(static_cast<QFrame*>(Widget())->contentsRect());
    AlignControls();
}

namespace {

// A panel face with a lowered outer and a raised inner bevel, one pixel each.
class PanelView : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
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
