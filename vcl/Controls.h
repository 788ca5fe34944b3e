// SPDX-License-Identifier: MIT
// The control base classes: anything with a place and a size in a parent, the controls
// without a window of their own, and the controls that hold others with the area they
// hold them in; and the modal results that buttons and forms give.
#pragma once

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <vector>

class QPainter;

namespace vcl {

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

class ClientArea;
class TGraphicControl;
class TWinControl;

enum class TAlign { alNone, alClient };

// Anything with a place and a size inside a parent. Left and Top count from the
// parent's inner area.
class TControl : public TComponent {
public:
    ~TControl() override;

    virtual int Left() const;
    virtual int Top() const;
    virtual int Width() const;
    virtual int Height() const;
    virtual void SetLeft(int value);
    virtual void SetTop(int value);
    virtual void SetWidth(int value);
    virtual void SetHeight(int value);
    virtual void SetBounds(int left, int top, int width, int height);

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* value);

    void SetAlign(TAlign value);

    void SetFont(const TFont& value);
    // The background colour; a control painted opaque fills its rectangle with it.
    void SetColor(TColor value);
    void SetHint(const QString& value);
    void SetShowHint(bool value);
    // What a screen reader says the control is, beside what it shows.
    void SetAccessibleName(const QString& value);
    void SetAccessibleDescription(const QString& value);

    // The Qt widget that stands for this control on the screen; none for a control that
    // its parent paints.
    QWidget* Widget() const { return widget_; }

protected:
    TControl(TComponent* AOwner, QWidget* widget);
    // Called after the size changed, for controls that lay out parts of their own.
    virtual void Resized() { }
    // The area of the parent the control stands in, if the parent keeps one.
    ClientArea* Area() const { return area_; }
    // This control, if its parent paints it.
    virtual TGraphicControl* AsGraphic() { return nullptr; }

private:
    friend class ClientArea;
    void LeaveArea();
    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
    QPointer<ClientArea> area_;
    TAlign align_ = TAlign::alNone;
};

// A control without a window of its own, such as a picture: the area of its parent paints
// it over the area's face, in the order the controls were put there, so that moving it
// repaints no more than where it was and where it is.
class TGraphicControl : public TControl {
public:
    ~TGraphicControl() override;
    int Left() const override { return bounds_.x(); }
    int Top() const override { return bounds_.y(); }
    int Width() const override { return bounds_.width(); }
    int Height() const override { return bounds_.height(); }
    void SetLeft(int value) override { Place(QRect(QPoint(value, bounds_.y()), bounds_.size())); }
    void SetTop(int value) override { Place(QRect(QPoint(bounds_.x(), value), bounds_.size())); }
    void SetWidth(int value) override { Place(QRect(bounds_.topLeft(), QSize(value, bounds_.height()))); }
    void SetHeight(int value) override { Place(QRect(bounds_.topLeft(), QSize(bounds_.width(), value))); }
    void SetBounds(int left, int top, int width, int height) override { Place(QRect(left, top, width, height)); }

protected:
    explicit TGraphicControl(TComponent* AOwner)
        : TControl(AOwner, nullptr)
    {
    }
    // Paints the control at `bounds`, its place in the parent's area.
    virtual void Paint(QPainter& painter, const QRect& bounds) const = 0;
    // Asks for the control to be painted anew.
    void Invalidate();
    TGraphicControl* AsGraphic() override { return this; }

private:
    friend class ClientArea;
    friend class TControl;
    void Place(const QRect& bounds);
    QRect bounds_;
};

// The area in which a control that holds others keeps them: it fits the controls aligned to
// it to its size, and paints its background colour, its face and then the controls without
// a window of their own, all with one painter.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent = nullptr);
    void AlignControls();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Whatever lies below the controls; nothing but the background colour unless a control
    // draws more.
    virtual void PaintFace(QPainter&) { }

private:
    friend class TControl;
    std::vector<TControl*> controls_;
};

// A control that can hold other controls.
class TWinControl : public TControl {
public:
    // Where children live; their Left and Top count from its top-left corner.
    virtual QWidget* ClientWidget() const { return Widget(); }
    // Fits the children aligned to the client area to its present size.
    void AlignControls();
    // A tab stop takes the focus by Tab and by click; any other control by click alone,
    // unless it never takes the focus (a scroll box).
    void SetTabStop(bool value);
    // Puts the given controls in this order for the Tab key.
    static void SetTabOrder(std::initializer_list<TWinControl*> controls);

protected:
    using TControl::TControl;
    bool focusOnClick_ = true;
};

} // namespace vcl
