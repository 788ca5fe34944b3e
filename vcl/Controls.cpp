// SPDX-License-Identifier: MIT
// The control base classes: place, size, parent, alignment, font, colour, focus.
#include "vcl/Controls.h"

namespace vcl {

TControl::TControl(TComponent* AOwner, QWidget* widget)
    : TComponent(AOwner)
    , widget_(widget)
{
}

TControl::~TControl() { delete widget_.data(); }

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }

void TControl::SetLeft(int value) { widget_->move(value, widget_->y()); }
void TControl::SetTop(int value) { widget_->move(widget_->x(), value); }

void TControl::SetWidth(int value)
{
    widget_->resize(value, widget_->height());
    Resized();
}

void TControl::SetHeight(int value)
{
    widget_->resize(widget_->width(), value);
    Resized();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    widget_->setGeometry(left, top, width, height);
    Resized();
}

void TControl::SetParent(TWinControl* value)
{
    parent_ = value;
    widget_->setParent(value ? value->ClientWidget() : nullptr);
    widget_->show();
}

namespace {

// Marks a widget that fills its parent's client area.
const char* const kAlignClient = "vclAlignClient";

} // namespace

void TControl::SetAlign(TAlign value)
{
    widget_->setProperty(kAlignClient, value == TAlign::alClient);
    if (parent_)
        parent_->AlignControls();
}

void TControl::SetFont(const TFont& value) { widget_->setFont(value.ToQFont()); }
void TControl::SetColor(TColor value) { FillWith(widget_, value); }
void TControl::SetHint(const QString& value) { widget_->setToolTip(value); }

void TControl::SetShowHint(bool value)
{
    widget_->setAttribute(Qt::WA_AlwaysShowToolTips, value);
    if (!value)
        widget_->setToolTip(QString());
}

void TWinControl::AlignControls()
{
    QWidget* client = ClientWidget();
    for (QObject* child : client->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->property(kAlignClient).toBool())
            widget->setGeometry(client->rect());
}

void TWinControl::SetTabStop(bool value)
{
    Widget()->setFocusPolicy(value ? Qt::StrongFocus : focusOnClick_ ? Qt::ClickFocus : Qt::NoFocus);
}

void TWinControl::SetTabOrder(std::initializer_list<TWinControl*> controls)
{
    const TWinControl* previous = nullptr;
    for (TWinControl* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous->Widget(), control->Widget());
        previous = control;
    }
}

} // namespace vcl
