// SPDX-License-Identifier: MIT
// The forms' roles to assistive technology, through an accessibility factory of Qt's.
#include "vcl/Accessible.h"

#include "vcl/Forms.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace vcl {

namespace {

// The property that marks a form's window.
constexpr char kFormProperty[] = "vclForm";

QAccessibleInterface* FormInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->property(kFormProperty).toBool())
        return nullptr;
    // Asked when a screen reader first meets the window, by which time the main form is known.
    const bool main = Application && Application->MainForm() && Application->MainForm()->Widget() == widget;
    return new QAccessibleWidget(widget, main ? QAccessible::Window : QAccessible::Dialog);
}

} // namespace

void ReadAsForm(QWidget* window)
{
    window->setProperty(kFormProperty, true);
    // Qt keeps each factory once.
    QAccessible::installFactory(FormInterface);
}

} // namespace vcl
