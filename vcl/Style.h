// SPDX-License-Identifier: MIT
// One style hint answered differently from the desktop's style (internal).
#pragma once

#include <QProxyStyle>
#include <QWidget>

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

} // namespace vcl
