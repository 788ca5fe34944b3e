// SPDX-License-Identifier: MIT
// The standard controls on Qt's own widgets.
#include "vcl/StdCtrls.h"

#include "vcl/Events.h"
#include "vcl/Forms.h"
#include "vcl/Style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace vcl {

TLabel::TLabel(TComponent* AOwner)
    : TControl(AOwner, new QLabel)
    , label_(static_cast<QLabel*>(Widget()))
{
    label_->setTextFormat(Qt::PlainText);
    label_->setFocusPolicy(Qt::NoFocus);
    label_->setContentsMargins(0, 0, 0, 0);
    // Opaque in whatever colour its parent has.
    label_->setAutoFillBackground(true);
}

QString TLabel::Caption() const { return label_->text(); }

void TLabel::SetCaption(const QString& value)
{
    label_->setText(value);
    label_->adjustSize();
}

void TLabel::SetFocusControl(TControl* value) { label_->setBuddy(value ? value->Widget() : nullptr); }

namespace {

TForm* FormOf(TComponent* component)
{
    for (TComponent* c = component; c; c = c->Owner())
        if (auto* form = dynamic_cast<TForm*>(c))
            return form;
    return nullptr;
}

} // namespace

TButton::TButton(TComponent* AOwner)
    : TWinControl(AOwner, new QPushButton)
    , button_(static_cast<QPushButton*>(Widget()))
{
    button_->setAutoDefault(false);
    ShowFocusRect(button_);
    QObject::connect(button_, &QPushButton::clicked, [this] { Click(); });
}

void TButton::SetCaption(const QString& value) { button_->setText(value); }

void TButton::SetDefault(bool value)
{
    default_ = value;
    button_->setDefault(value);
}

void TButton::Click()
{
    Fire(OnClick, this);
    if (modalResult_ != mrNone)
        if (TForm* form = FormOf(this))
            form->SetModalResult(modalResult_);
}

namespace {

// A box that first gets its window's font after Qt has built it builds its drop-down list
// there and then, though most lists are never opened. One born inside its owner's window
// takes the font while Qt builds it, and makes its list when the list is first needed.
QComboBox* NewBox(TComponent* owner)
{
    auto* window = dynamic_cast<TWinControl*>(owner);
    auto* box = new QComboBox(window ? window->ClientWidget() : nullptr);
    box->hide();
    return box;
}

} // namespace

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner, NewBox(AOwner))
    , box_(static_cast<QComboBox*>(Widget()))
{
    // Qt's editable box picks the item that its text names whenever editing ends (the
    // box losing the focus, Tab, Enter) and calls that a choice. Here only the player
    // chooses, so those moments are bracketed: the line edit's signals reach the first
    // pair of connections before Qt's own and the second pair after it, and whatever Qt
    // selected in between is put back silently.
    auto* edit = new QLineEdit;
    // Given a line edit without a completer, Qt makes one over the whole list, which the
    // box never uses: this edit comes with a bare one, which setCompleter(nullptr) drops.
    edit->setCompleter(new QCompleter(edit));
    const auto settle = [this] {
        if (settling_++ == 0) {
            heldIndex_ = box_->currentIndex();
            heldText_ = box_->currentText();
        }
    };
    const auto settled = [this] {
        if (--settling_ == 0 && box_->currentIndex() != heldIndex_) {
            const QSignalBlocker quiet(box_);
            box_->setCurrentIndex(heldIndex_);
            box_->setEditText(heldText_);
        }
    };
    QObject::connect(edit, &QLineEdit::returnPressed, settle);
    QObject::connect(edit, &QLineEdit::editingFinished, settle);
    box_->setLineEdit(edit);
    QObject::connect(edit, &QLineEdit::returnPressed, settled);
    QObject::connect(edit, &QLineEdit::editingFinished, settled);

    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setCompleter(nullptr);
    box_->setMaxVisibleItems(8);
    box_->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(box_, &QComboBox::activated, [this](int index) {
        if (settling_ > 0)
            return;
        itemIndex_ = index;
        Fire(OnChange, this);
    });
    // Typing selects the item whose text it matches exactly, and none otherwise.
    QObject::connect(edit, &QLineEdit::textEdited, [this](const QString& text) {
        itemIndex_ = box_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        Fire(OnChange, this);
    });
}

void TComboBox::SetItems(const QStringList& items)
{
    const QString text = box_->currentText();
    box_->clear();
    box_->addItems(items);
    box_->setCurrentIndex(-1);
    box_->setEditText(text);
    itemIndex_ = -1;
    SetItemHeight(itemHeight_);
}

void TComboBox::SetItemHeight(int value)
{
    itemHeight_ = value;
    if (value <= 0)
        return;
    for (int i = 0; i < box_->count(); ++i)
        box_->setItemData(i, QSize(0, value), Qt::SizeHintRole);
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < box_->count(); ++i)
        items << box_->itemText(i);
    return items;
}

QString TComboBox::Text() const { return box_->currentText(); }
void TComboBox::SetText(const QString& value) { box_->setEditText(value); }

TCheckBox::TCheckBox(TComponent* AOwner)
    : TWinControl(AOwner, new QCheckBox)
    , check_(static_cast<QCheckBox*>(Widget()))
{
    check_->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(check_, &QCheckBox::toggled, [this] { Fire(OnClick, this); });
}

void TCheckBox::SetCaption(const QString& value) { check_->setText(value); }
bool TCheckBox::Checked() const { return check_->isChecked(); }
void TCheckBox::SetChecked(bool value) { check_->setChecked(value); }

namespace {

// A press on selected text would start dragging it, and a drag that misses its release
// leaves the window deaf to keys. The memo drags nothing: a press there starts a new
// selection, as anywhere else in it.
class NoTextDrag : public QObject {
public:
    explicit NoTextDrag(QPlainTextEdit* edit)
        : QObject(edit)
        , edit_(edit)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            && edit_->textCursor().hasSelection()) {
            // Put where the press is, the cursor stays in view without scrolling it.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            edit_->setTextCursor(edit_->cursorForPosition(at));
        }
        return false;
    }

private:
    QPlainTextEdit* edit_;
};

// A memo of many lines keeps Return for itself, read-only as it is: Return there types no
// line and presses no button of its window.
class KeepReturn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        event->accept();
        return true;
    }
};

} // namespace

TMemo::TMemo(TComponent* AOwner)
    : TWinControl(AOwner, new QPlainTextEdit)
    , edit_(static_cast<QPlainTextEdit*>(Widget()))
{
    edit_->setReadOnly(true);
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(clWhite));
    edit_->setPalette(palette);
    edit_->viewport()->installEventFilter(new NoTextDrag(edit_));
    edit_->installEventFilter(new KeepReturn(edit_));
}

void TMemo::SetLines(const QStringList& lines) { edit_->setPlainText(lines.join(QLatin1Char('\n'))); }

QStringList TMemo::Lines() const { return edit_->toPlainText().split(QLatin1Char('\n')); }

} // namespace vcl
