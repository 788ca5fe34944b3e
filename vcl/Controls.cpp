// SPDX-License-Identifier: MIT
// The control base classes: place, size, parent, alignment, font, colour, focus; the
// controls that their parent paints, and the area that holds and paints them.
#include "vcl/Controls.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace vcl {

TControl::TControl(TComponent* AOwner, QWidget* widget)
    : TComponent(AOwner)
    , widget_(widget)
{
}

// Leaves the area while this object is still whole: the area keeps plain pointers and would
// otherwise paint or align a destroyed control.
TControl::~TControl()
{
    LeaveArea();
    // The guarded pointer is null if Qt already deleted the widget along with its parent widget,
    // and for a control that its parent paints; deleting null does nothing.
    delete widget_.data();
}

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

void TControl::LeaveArea()
{
    // A destroyed area reads as null here, so its list is never touched after its end.
    if (area_) {
        auto& siblings = area_->controls_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        area_ = nullptr;
    }
}

// A painted control is invalidated twice: first while it still belongs to the old area, to clear
// the place it leaves, then in the new one, to show it there.
void TControl::SetParent(TWinControl* value)
{
    TGraphicControl* graphic = AsGraphic();
    if (graphic)
        graphic->Invalidate();
    LeaveArea();
    parent_ = value;
    area_ = value ? dynamic_cast<ClientArea*>(value->ClientWidget()) : nullptr;
    // Joining at the end of the list puts the control on top of the painted ones already there,
    // even when the parent is the same as before.
    if (area_)
        area_->controls_.push_back(this);
    if (graphic) {
        graphic->Invalidate();
    } else {
        widget_->setParent(value ? value->ClientWidget() : nullptr);
        // Qt hides a widget whose parent changes, so it has to be shown again.
        widget_->show();
    }
}

void TControl::SetAlign(TAlign value)
{
    // Takes effect at once only if the parent is already set; SetParent itself aligns nothing.
    align_ = value;
    if (parent_)
        parent_->AlignControls();
}

void TControl::SetFont(const TFont& value) { widget_->setFont(value.ToQFont()); }
void TControl::SetColor(TColor value) { FillWith(widget_, value); }
void TControl::SetHint(const QString& value) { widget_->setToolTip(value); }

void TControl::SetAccessibleName(const QString& value) { widget_->setAccessibleName(value); }
void TControl::SetAccessibleDescription(const QString& value) { widget_->setAccessibleDescription(value); }

void TControl::SetShowHint(bool value)
{
    widget_->setAttribute(Qt::WA_AlwaysShowToolTips, value);
    // This discards the text, so turning hints on again needs a new SetHint.
    if (!value)
        widget_->setToolTip(QString());
}

void TWinControl::AlignControls()
{
    if (auto* area = dynamic_cast<ClientArea*>(ClientWidget()))
        area->AlignControls();
}

void TWinControl::SetTabStop(bool value)
{
    Widget()->setFocusPolicy(value ? Qt::StrongFocus : focusOnClick_ ? Qt::ClickFocus : Qt::NoFocus);
}

void TWinControl::SetTabOrder(std::initializer_list<TWinControl*> controls)
{
    const TWinControl* previous = nullptr;
    for (TWinControl* control : controls) {
        // Qt links two widgets at a time: for A, B, C the calls are (A, B), then (B, C).
        if (previous)
            QWidget::setTabOrder(previous->Widget(), control->Widget());
        previous = control;
    }
}

// Runs before the base destructor leaves the area, while the area and the bounds are still there
// to say what to repaint.
TGraphicControl::~TGraphicControl() { Invalidate(); }

void TGraphicControl::Invalidate()
{
    if (ClientArea* area = Area())
        area->update(bounds_);
}

void TGraphicControl::Place(const QRect& bounds)
{
    if (bounds == bounds_)
        return;
    const QRect before = bounds_;
    bounds_ = bounds;
    // One rectangle covers both places: a 10 by 10 control moved from x = 0 to x = 4 repaints 14
    // by 10 pixels.
    if (ClientArea* area = Area())
        area->update(before.united(bounds_));
}

ClientArea::ClientArea(QWidget* parent)
    : QWidget(parent)
{
    // The area fills what it paints itself, so Qt paints nothing below it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::AlignControls()
{
    for (TControl* control : controls_)
        if (control->align_ == TAlign::alClient)
            control->SetBounds(0, 0, width(), height());
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    // Rectangle by rectangle, not their bounding box: two balls far apart on the field leave a tall gap between
    // them that needs no paint, and a picture in that gap none either.
    const QRegion& dirty = event->region();
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    // With the opaque attribute set, a dirty pixel left unfilled here could show stale content.
    for (const QRect& rect : dirty)
        painter.fillRect(rect, background);
    PaintFace(painter);
    for (TControl* control : controls_) {
        const TGraphicControl* graphic = control->AsGraphic();
        // Paint gets the full bounds even if only a corner is dirty; Qt clips the painter to the
        // dirty region.
        if (graphic && dirty.intersects(graphic->bounds_))
            graphic->Paint(painter, graphic->bounds_);
    }
}

} // namespace vcl
