// SPDX-License-Identifier: MIT
// The program's own title bar: drawn as the style draws a title bar, its buttons hit by
// the style's own measures, and the window moved by the compositor.
#include "vcl/TitleBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleOptionTitleBar>
#include <QStylePainter>
#include <QWindow>

namespace vcl {

TitleBar* TitleBar::Give(QWidget* window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    return new TitleBar(window);
}

TitleBar::TitleBar(QWidget* window)
    : QWidget(window)
    , window_(window)
{
    setFocusPolicy(Qt::NoFocus);
    // The desktop's colours, not those the window gives its own face: every role set here,
    // so that none is inherited from the window.
    QPalette palette = QGuiApplication::palette();
    palette.setResolveMask(~QPalette::ResolveMask(0));
    setPalette(palette);
    // The style leaves the bar's rounded corners to its background, which is the bar's own.
    setAutoFillBackground(true);
    window_->setWindowFlag(Qt::FramelessWindowHint);
    window_->installEventFilter(this);
    QStyleOptionTitleBar option;
    InitStyleOption(option);
    resize(window_->width(), style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this));
    show();
}

void TitleBar::SetButtons(bool close, bool minimize)
{
    close_ = close;
    minimize_ = minimize;
    update();
}

void TitleBar::InitStyleOption(QStyleOptionTitleBar& option) const
{
    option.initFrom(this);
    option.rect = rect();
    option.text = window_->windowTitle();
    option.titleBarState = window_->windowState();
    option.titleBarFlags = Qt::Window;
    option.subControls = QStyle::SC_TitleBarLabel;
    if (close_) {
        // Styles draw the close button of a window with a system menu.
        option.titleBarFlags |= Qt::WindowSystemMenuHint;
        option.subControls |= QStyle::SC_TitleBarCloseButton;
    }
    if (minimize_) {
        option.titleBarFlags |= Qt::WindowMinimizeButtonHint;
        option.subControls |= QStyle::SC_TitleBarMinButton;
    }
    if (window_->isActiveWindow())
        option.state |= QStyle::State_Active;
    else
        option.state &= ~QStyle::State_Active;
    option.activeSubControls = pressed_;
    if (pressed_ != QStyle::SC_None)
        option.state |= QStyle::State_Sunken;
}

QRect TitleBar::ButtonRect(QStyle::SubControl button) const
{
    if ((button == QStyle::SC_TitleBarCloseButton && !close_) || (button == QStyle::SC_TitleBarMinButton && !minimize_))
        return {};
    QStyleOptionTitleBar option;
    InitStyleOption(option);
    return style()->subControlRect(QStyle::CC_TitleBar, &option, button, this);
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionTitleBar option;
    InitStyleOption(option);
    painter.drawComplexControl(QStyle::CC_TitleBar, option);
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    for (const QStyle::SubControl button : {QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarMinButton}) {
        if (ButtonRect(button).contains(at)) {
            pressed_ = button;
            update();
            return;
        }
    }
    if (QWindow* handle = window_->windowHandle())
        handle->startSystemMove();
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    const QStyle::SubControl pressed = pressed_;
    pressed_ = QStyle::SC_None;
    update();
    // A press taken off the button before its release is no click, as on any button.
    if (event->button() != Qt::LeftButton || !ButtonRect(pressed).contains(event->position().toPoint()))
        return;
    if (pressed == QStyle::SC_TitleBarCloseButton)
        window_->close();
    else if (pressed == QStyle::SC_TitleBarMinButton)
        window_->showMinimized();
}

// A double click on a title bar maximises a window elsewhere; here its second press is one
// more press, so the windows keep their size and a quick second click on a button counts.
void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

bool TitleBar::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize: FitToWindow(); break;
    case QEvent::WindowTitleChange:
    case QEvent::ActivationChange:
    case QEvent::WindowStateChange: update(); break;
    default: break;
    }
    return false;
}

void TitleBar::FitToWindow()
{
    resize(window_->width(), height());
    raise();
}

} // namespace vcl
