// SPDX-License-Identifier: MIT
// The standard controls: label, button, combo box, check box and memo.
#pragma once

#include "vcl/Controls.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vcl {

// Text on its parent, sized to fit whatever it shows.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    QString Caption() const;
    void SetCaption(const QString& value);
    // The control this label names: a screen reader reads it as labelled by the label.
    void SetFocusControl(TControl* value);

private:
    QLabel* label_;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    void SetCaption(const QString& value);
    // Pressing the button sets this modal result on its form.
    void SetModalResult(TModalResult value) { modalResult_ = value; }
    // The default button is pressed by Enter anywhere in its form.
    bool Default() const { return default_; }
    void SetDefault(bool value);
    void Click();
    TNotifyEvent OnClick;

private:
    QPushButton* button_;
    TModalResult modalResult_ = mrNone;
    bool default_ = false;
};

// A drop-down list whose text field can also be typed into.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);
    void SetItems(const QStringList& items);
    QStringList Items() const;
    // The height of each line of the dropped-down list, in pixels.
    void SetItemHeight(int value);
    QString Text() const;
    void SetText(const QString& value);
    // The selected list item, -1 while none is.
    int ItemIndex() const { return itemIndex_; }
    // Fires when the user picks an item or edits the text.
    TNotifyEvent OnChange;

    QComboBox* Box() const { return box_; }

private:
    QComboBox* box_;
    int itemIndex_ = -1;
    int itemHeight_ = 0;
    // While Qt settles the text after editing, what was selected before.
    int settling_ = 0;
    int heldIndex_ = -1;
    QString heldText_;
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    void SetCaption(const QString& value);
    bool Checked() const;
    void SetChecked(bool value);
    // Fires each time the checked state changes.
    TNotifyEvent OnClick;

private:
    QCheckBox* check_;
};

// Read-only, word-wrapping text with a vertical scroll bar.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* AOwner);
    void SetLines(const QStringList& lines);
    QStringList Lines() const;
    QPlainTextEdit* Edit() const { return edit_; }

private:
    QPlainTextEdit* edit_;
};

} // namespace vcl
