// SPDX-License-Identifier: MIT
// The extra controls: image, scroll box, panel, and the timer.
#pragma once

#include "vcl/Controls.h"

#include <QPixmap>

class QTimer;

namespace vcl {

// Shows a picture at its top-left corner at natural size. With Transparent on, every
// pixel of the colour of the picture's bottom-left pixel is left out.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    TPicture* Picture() { return &picture_; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);

private:
    void Paint(QPainter& painter, const QRect& bounds) const override;
    void Rebuild();
    TPicture picture_;
    bool transparent_ = false;
    QPixmap pixmap_;
};

// A black-or-whatever area with a sunken two-pixel border and no scroll bars, whose
// children live in the area inside the border. It never takes the keyboard focus.
class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* AOwner);
    QWidget* ClientWidget() const override { return inner_; }

private:
    void Resized() override;
    QWidget* inner_;
};

// A raised-inside, lowered-outside panel that holds controls.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
};

// Ticks every Interval milliseconds while Enabled. Switching it off and on again
// starts a fresh interval.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    int Interval() const { return interval_; }
    void SetInterval(int value);
    TNotifyEvent OnTimer;

    // Qt's stand-in, for those who need to look at the running interval.
    const QTimer* Timer() const { return timer_; }

private:
    void Update();
    QTimer* timer_;
    bool enabled_ = true;
    int interval_ = 1000;
};

} // namespace vcl
