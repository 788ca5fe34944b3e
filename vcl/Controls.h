// SPDX-License-Identifier: MIT
// The control base classes: anything with a place and a size in a parent, and the
// controls that hold others; and the modal results that buttons and forms give.
#pragma once

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

#include <QPointer>
#include <QWidget>

#include <initializer_list>

namespace vcl {

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

class TWinControl;

enum class TAlign { alNone, alClient };

// Anything with a place and a size inside a parent. Left and Top count from the
// parent's inner area.
class TControl : public TComponent {
public:
    ~TControl() override;

    int Left() const;
    int Top() const;
    virtual int Width() const;
    virtual int Height() const;
    void SetLeft(int value);
    void SetTop(int value);
    virtual void SetWidth(int value);
    virtual void SetHeight(int value);
    void SetBounds(int left, int top, int width, int height);

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* value);

    void SetAlign(TAlign value);

    void SetFont(const TFont& value);
    // The background colour; a control painted opaque fills its rectangle with it.
    void SetColor(TColor value);
    void SetHint(const QString& value);
    void SetShowHint(bool value);

    // The Qt widget that stands for this control on the screen.
    QWidget* Widget() const { return widget_; }

protected:
    TControl(TComponent* AOwner, QWidget* widget);
    // Called after the size changed, for controls that lay out parts of their own.
    virtual void Resized() { }

private:
    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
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
