// SPDX-License-Identifier: MIT
// Menus on Qt's menu bar and drop-downs.
#include "vcl/Menus.h"

#include "vcl/Events.h"
#include "vcl/Graphics.h"
#include "vcl/Modal.h"
#include "vcl/Style.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace vcl {

TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner)
{
}

void TMenuItem::SetCaption(const QString& value)
{
    caption_ = value;
    if (action_)
        action_->setText(value);
}

void TMenuItem::SetChecked(bool value)
{
    checked_ = value;
    if (action_) {
        action_->setCheckable(value);
        action_->setChecked(value);
    }
}

void TMenuItem::Add(TMenuItem* item) { items_.push_back(item); }

void TMenuItem::Build(QWidget* parentMenu, QMenuBar* bar)
{
    if (caption_ == QLatin1String("-")) {
        action_ = static_cast<QMenu*>(parentMenu)->addSeparator();
        return;
    }
    if (!items_.empty()) {
        menu_ = bar ? bar->addMenu(caption_) : static_cast<QMenu*>(parentMenu)->addMenu(caption_);
        action_ = menu_->menuAction();
        // A drop-down is a window of its own and would take the desktop's menu font, larger
        // than the bar's: its items are written in the same font as the bar above them.
        menu_->setFont(parentMenu->font());
        // Opening a drop-down, by mouse or by keyboard, counts as clicking its item.
        QObject::connect(menu_, &QMenu::aboutToShow, [this] {
            if (ModalOpen()) {
                QTimer::singleShot(0, menu_, &QMenu::close);
                return;
            }
            Fire(OnClick, this);
        });
        for (TMenuItem* item : items_)
            item->Build(menu_, nullptr);
        return;
    }
    action_ = static_cast<QMenu*>(parentMenu)->addAction(caption_);
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    QObject::connect(action_, &QAction::triggered, [this] {
        // Check marks change only when the program sets them.
        action_->setChecked(checked_);
        if (!ModalOpen())
            Fire(OnClick, this);
    });
}

TMainMenu::TMainMenu(TComponent* AOwner)
    : TComponent(AOwner)
{
}

void TMainMenu::Add(TMenuItem* item) { items_.push_back(item); }

void TMainMenu::Build(QWidget* window)
{
    // A desktop-wide menu bar could lose the opening of a drop-down on its way, so the menu bar stays in the
    // window. Said before the bar is made, Qt does not even ask the session bus whether the desktop has one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    bar_ = new QMenuBar(window);
    bar_->setFocusPolicy(Qt::NoFocus);
    // Alt tapped alone leaves the keyboard with the window, where the players' letters go;
    // Alt with a menu's letter still opens that menu.
    OverrideStyleHint(bar_, QStyle::SH_MenuBar_AltKeyNavigation, 0);
    // The menu bar is the desktop's, not painted in the window's own colour.
    FillWith(bar_, clBtnFace);
    for (TMenuItem* item : items_)
        item->Build(bar_, bar_);
}

} // namespace vcl
