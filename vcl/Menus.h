// SPDX-License-Identifier: MIT
// Menus: the main menu of a form and its items.
#pragma once

#include "vcl/Classes.h"

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vcl {

// A menu item: a command, a separator ("-"), or a drop-down holding items. The click
// event of a top-level item fires each time its drop-down opens.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    void Add(TMenuItem* item);
    TNotifyEvent OnClick;

    // Qt's stand-ins, made once the menu is attached to a form.
    QAction* Action() const { return action_; }
    QMenu* Menu() const { return menu_; }

private:
    friend class TMainMenu;
    void Build(QWidget* parentMenu, QMenuBar* bar);
    QString caption_;
    bool checked_ = false;
    std::vector<TMenuItem*> items_;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* AOwner);
    void Add(TMenuItem* item);
    QMenuBar* Bar() const { return bar_; }

private:
    friend class TForm;
    void Build(QWidget* window);
    std::vector<TMenuItem*> items_;
    QMenuBar* bar_ = nullptr;
};

} // namespace vcl
