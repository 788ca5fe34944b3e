// SPDX-License-Identifier: MIT
// The desktop's style with small changes: one hint answered differently for one widget,
// the focus always shown on a button, and, for the whole program, standard pictures read
// when first shown (internal).
#pragma once

#include <QProxyStyle>
#include <QWidget>

class QPushButton;

namespace vcl {

// The desktop's style in all but one hint, which gets the value given.
class StyleHintOverride : public QProxyStyle {
public:
    StyleHintOverride(StyleHint hint, int value)
        : hint_(hint)
        , value_(value)
    {
    }

    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        if (hint == hint_)
            return value_;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    StyleHint hint_;
    int value_;
};

// Gives `widget` the desktop's style with one hint changed; the style lives as long as the widget.
inline void OverrideStyleHint(QWidget* widget, QStyle::StyleHint hint, int value)
{
    auto* style = new StyleHintOverride(hint, value);
    style->setParent(widget);
    widget->setStyle(style);
}

// The desktop's style, which also draws its own focus rectangle inside a focused push
// button: a style may mark the default button with the frame it gives the focus (Fusion
// does), so a focused default button would look the same as one without the focus.
class FocusRectStyle : public QProxyStyle {
public:
    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
};

// Gives `button` a FocusRectStyle; the style lives as long as the button.
void ShowFocusRect(QPushButton* button);

// The focus in `window` shows from the moment the window is shown, as the style shows it
// once Tab has moved it there, and not only after a key did: the keyboard alone works
// every window, and the player sees where it starts.
void ShowFocusAtOnce(QWidget* window);

// The desktop's style, but its standard pictures are read from their files only when
// first shown. Qt reads such a file by loading every image reader it has, and every menu
// bar asks for the picture on its overflow button, which a window as wide as its menus
// never shows: read at once, that would cost each start of the program both time and
// memory for nothing.
class PicturesOnDemandStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;
};

// Makes the program's style the desktop's own in a PicturesOnDemandStyle; before any
// window is made.
void UsePicturesOnDemand();

} // namespace vcl
