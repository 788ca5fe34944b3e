// SPDX-License-Identifier: MIT
// The form library's controls, forms, menus, timers and application object on Qt 6.
#include "vcl/Vcl.h"

#include "res/Resources.h"
#include "vcl/Bitmap.h"
#include "vcl/X11.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vcl {

TApplication* Application = nullptr;

namespace {

std::function<void()> haltHandler;

// The frame that outer window sizes are given for.
constexpr int kFrameWidth = 6;
constexpr int kCaptionHeight = 25;
constexpr int kMenuHeight = 19;

void FillWith(QWidget* widget, TColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The windows shown modally that are open now, innermost last: forms, the "Confirm" box
// and the error box alike.
std::vector<QPointer<QWidget>> openModals;

// Keeps a modal window on the list while its loop runs. It ends once the window is
// hidden, when the windows it blocked take keys again: Qt is then told where the X focus
// went meanwhile, which a window manager may have moved to a blocked window.
class ModalScope {
public:
    explicit ModalScope(QWidget* window) { openModals.emplace_back(window); }
    ~ModalScope()
    {
        openModals.pop_back();
        x11::ResyncFocus();
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// The window a modal window opening now belongs to: the innermost open modal window,
// else the main window while it is on the screen. The splash, shown before the main
// window is, belongs to none.
QWidget* OwnerForModal()
{
    for (auto it = openModals.rbegin(); it != openModals.rend(); ++it)
        if (*it && (*it)->isVisible())
            return *it;
    if (Application && Application->MainForm()) {
        QWidget* main = Application->MainForm()->Widget();
        if (main && main->isVisible())
            return main;
    }
    return nullptr;
}

bool ModalOpen()
{
    for (const QPointer<QWidget>& window : openModals)
        if (window && window->isVisible())
            return true;
    return false;
}

// A drop-down left open would keep the keyboard and could open more windows from
// beneath a modal one, so every menu closes first.
void CloseMenus()
{
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        popup->close();
    }
}

// Where a window's whole frame goes: centred on the screen, or, along a side where it
// is larger than the screen's free area, at that area's start, so that the title bar
// and the menu bar stay on the screen.
QPoint FrameTopLeft(QSize frame, const QScreen* screen)
{
    const QRect whole = screen->geometry();
    const QRect free = screen->availableGeometry();
    return {frame.width() > free.width() ? free.left() : whole.left() + (whole.width() - frame.width()) / 2,
        frame.height() > free.height() ? free.top() : whole.top() + (whole.height() - frame.height()) / 2};
}

// Places a window's frame as above on X11. The frame's size is known only once the
// window manager has framed the window, after it was shown, so the window goes first
// where its client size alone would put it and moves again as soon as its frame is
// known. Elsewhere the window is placed once by its client size; on Wayland the
// compositor places every window.
class FramePlacer : public QObject {
public:
    explicit FramePlacer(QWidget* window)
        : QObject(window)
        , window_(window)
    {
        window->installEventFilter(this);
        poll_.setInterval(20);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { Adjust(); });
        QTimer::singleShot(kPatienceMs, this, [this] { Finish(); });
        Adjust();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (x11::Active())
                poll_.start();
            Adjust();
            break;
        case QEvent::Move:
        case QEvent::Resize: Adjust(); break;
        case QEvent::Paint: painted_ = true; break;
        default: break;
        }
        return false;
    }

private:
    // A window manager on a busy machine may take its time to frame a window.
    static constexpr int kPatienceMs = 5000;

    void Adjust()
    {
        if (done_ || !window_ || !window_->screen())
            return;
        QWindow* handle = window_->windowHandle();
        const bool shown = handle && window_->isVisible();
        // An X11 window manager tells the frame only once it has framed the window.
        const QMargins margins = handle && (shown || !x11::Active()) ? handle->frameMargins() : QMargins();
        const bool framed = shown && !margins.isNull();
        // Until its first paint a window may still be finding its size (a message box
        // lays itself out as it shows); a later size is the program's own doing and
        // moves nothing.
        const bool changed = !placedOnce_ || margins != placedFor_ || (!painted_ && window_->size() != placedSize_);
        if (changed) {
            placedOnce_ = true;
            placedFor_ = margins;
            placedSize_ = window_->size();
            target_ = FrameTopLeft(placedSize_.grownBy(margins), window_->screen());
            // Once the window is on the screen, only its own handle moves the frame
            // rather than the client area.
            if (shown)
                handle->setFramePosition(target_);
            else
                window_->move(target_);
        } else if (framed && handle->framePosition() != target_) {
            // A window manager may carry out a placing of its own after ours (KWin does
            // now and then for dialogs): the frame goes back until it is seen in place.
            handle->setFramePosition(target_);
        } else if (framed) {
            Finish();
        }
        if (shown && !x11::Active())
            Finish();
    }

    // Done at once, not at the deferred deletion, which waits until control is back in
    // the loop that asked for it: a modal window's own loop runs in between, and the
    // player may move the window there.
    void Finish()
    {
        done_ = true;
        poll_.stop();
        if (window_)
            window_->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> window_;
    QTimer poll_;
    bool placedOnce_ = false;
    bool painted_ = false;
    bool done_ = false;
    QMargins placedFor_;
    QSize placedSize_;
    QPoint target_;
};

void PlaceFrame(QWidget* window)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        new FramePlacer(window);
}

// The error box: the message of an error that escaped a handler, captioned with the
// application's title and marked with the error icon. The program goes on afterwards.
void ShowError(const QString& message)
{
    CloseMenus();
    QMessageBox box(OwnerForModal());
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setIcon(QMessageBox::Critical);
    box.setText(message);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    PlaceFrame(&box);
    ModalScope scope(&box);
    box.exec();
}

// Runs an event's handler. An error that escapes it is shown in the error box, and the
// program goes on with the next event.
template <class Event, class... Args>
void Fire(const Event& event, Args&&... args)
{
    if (!event)
        return;
    try {
        event(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        ShowError(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// Components

TComponent::TComponent(TComponent* AOwner)
    : owner_(AOwner)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    // Last made, first destroyed; each one unhooks itself from this list as it goes.
    while (!components_.empty())
        delete components_.back();
    if (owner_) {
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

QFont TFont::ToQFont() const
{
    QFont font(Name);
    font.setPixelSize(Height);
    font.setBold(Bold);
    return font;
}

// ---------------------------------------------------------------------------------
// Controls

TControl::TControl(TComponent* AOwner, QWidget* widget)
    : TComponent(AOwner)
    , widget_(widget)
{
}

TControl::~TControl() { delete widget_.data(); }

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

void TControl::SetParent(TWinControl* value)
{
    parent_ = value;
    widget_->setParent(value ? value->ClientWidget() : nullptr);
    widget_->show();
}

namespace {

// Marks a widget that fills its parent's client area.
const char* const kAlignClient = "vclAlignClient";

} // namespace

void TControl::SetAlign(TAlign value)
{
    widget_->setProperty(kAlignClient, value == TAlign::alClient);
    if (parent_)
        parent_->AlignControls();
}

void TControl::SetFont(const TFont& value) { widget_->setFont(value.ToQFont()); }
void TControl::SetColor(TColor value) { FillWith(widget_, value); }
void TControl::SetHint(const QString& value) { widget_->setToolTip(value); }

void TControl::SetShowHint(bool value)
{
    widget_->setAttribute(Qt::WA_AlwaysShowToolTips, value);
    if (!value)
        widget_->setToolTip(QString());
}

void TWinControl::AlignControls()
{
    QWidget* client = ClientWidget();
    for (QObject* child : client->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->property(kAlignClient).toBool())
            widget->setGeometry(client->rect());
}

void TWinControl::SetTabStop(bool value)
{
    Widget()->setFocusPolicy(value ? Qt::StrongFocus : focusOnClick_ ? Qt::ClickFocus : Qt::NoFocus);
}

void TWinControl::SetTabOrder(std::initializer_list<TWinControl*> controls)
{
    const TWinControl* previous = nullptr;
    for (TWinControl* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous->Widget(), control->Widget());
        previous = control;
    }
}

// ---------------------------------------------------------------------------------
// Label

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

// ---------------------------------------------------------------------------------
// Pictures and images

void TPicture::SetImage(const QImage& value)
{
    image_ = value;
    if (changed_)
        changed_();
}

bool TPicture::LoadFromResourceName(const QString& name)
{
    const auto bytes = res::Find(name.toStdString());
    if (bytes.empty())
        return false;
    QImage image = DecodeDib(bytes);
    if (image.isNull())
        return false;
    SetImage(image);
    return true;
}

class TImage::View : public QWidget {
public:
    QPixmap pixmap;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Natural size at the top-left corner; at high density the pixels are scaled
        // without smoothing, so the pictures stay crisp.
        if (pixmap.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(QRect(QPoint(0, 0), pixmap.size()), pixmap);
    }
};

TImage::TImage(TComponent* AOwner)
    : TControl(AOwner, new View)
    , picture_([this] { Rebuild(); })
    , view_(static_cast<View*>(Widget()))
{
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage::SetTransparent(bool value)
{
    transparent_ = value;
    Rebuild();
}

void TImage::Rebuild()
{
    const QImage& image = picture_.Image();
    if (image.isNull()) {
        view_->pixmap = QPixmap();
    } else if (transparent_) {
        // The colour of the bottom-left pixel is left out wherever it occurs.
        const QRgb hole = image.pixel(0, image.height() - 1) | 0xff000000u;
        QImage masked = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < masked.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x)
                if ((row[x] | 0xff000000u) == hole)
                    row[x] = 0;
        }
        view_->pixmap = QPixmap::fromImage(masked);
    } else {
        view_->pixmap = QPixmap::fromImage(image);
    }
    view_->update();
}

// ---------------------------------------------------------------------------------
// Scroll box and panel

TScrollBox::TScrollBox(TComponent* AOwner)
    : TWinControl(AOwner, new QFrame)
    , inner_(new QWidget(Widget()))
{
    auto* frame = static_cast<QFrame*>(Widget());
    frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // A scroll box only holds other controls: a click on it gives it no focus.
    focusOnClick_ = false;
    // An opaque inner area keeps a moving ball from repainting the border around it.
    inner_->setAutoFillBackground(true);
    Resized();
}

void TScrollBox::Resized()
{
    inner_->setGeometry(static_cast<QFrame*>(Widget())->contentsRect());
    AlignControls();
}

namespace {

// A panel face with a lowered outer and a raised inner bevel, one pixel each.
class PanelView : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor light(255, 255, 255);
        const QColor shadow(160, 160, 160);
        // The outer bevel runs along the first and the last row and column, the inner
        // one just inside it.
        QRect r = rect();
        auto bevel = [&](const QColor& topLeft, const QColor& bottomRight) {
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
            r.adjust(1, 1, -1, -1);
        };
        bevel(shadow, light);
        bevel(light, shadow);
    }
};

} // namespace

TPanel::TPanel(TComponent* AOwner)
    : TWinControl(AOwner, new PanelView)
{
    Widget()->setFocusPolicy(Qt::NoFocus);
    SetColor(clBtnFace);
}

// ---------------------------------------------------------------------------------
// Button, combo box, check box, memo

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

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner, new QComboBox)
    , box_(static_cast<QComboBox*>(Widget()))
{
    // Qt's editable box picks the item that its text names whenever editing ends (the
    // box losing the focus, Tab, Enter) and calls that a choice. Here only the player
    // chooses, so those moments are bracketed: the line edit's signals reach the first
    // pair of connections before Qt's own and the second pair after it, and whatever Qt
    // selected in between is put back silently.
    auto* edit = new QLineEdit;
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
}

void TMemo::SetLines(const QStringList& lines) { edit_->setPlainText(lines.join(QLatin1Char('\n'))); }

QStringList TMemo::Lines() const { return edit_->toPlainText().split(QLatin1Char('\n')); }

// ---------------------------------------------------------------------------------
// Timer

TTimer::TTimer(TComponent* AOwner)
    : TComponent(AOwner)
    , timer_(new QTimer)
{
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, [this] { Fire(OnTimer, this); });
    Update();
}

TTimer::~TTimer() { delete timer_; }

void TTimer::SetEnabled(bool value)
{
    if (value != enabled_) {
        enabled_ = value;
        Update();
    }
}

void TTimer::SetInterval(int value)
{
    if (value != interval_) {
        interval_ = value;
        Update();
    }
}

void TTimer::Update()
{
    timer_->stop();
    if (enabled_ && interval_ > 0)
        timer_->start(interval_);
}

// ---------------------------------------------------------------------------------
// Menus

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

namespace {

// Alt tapped alone leaves the keyboard with the window, where the players' letters go;
// Alt with a menu's letter still opens that menu.
class MenuBarStyle : public QProxyStyle {
public:
    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TMainMenu::TMainMenu(TComponent* AOwner)
    : TComponent(AOwner)
{
}

void TMainMenu::Add(TMenuItem* item) { items_.push_back(item); }

void TMainMenu::Build(QWidget* window)
{
    bar_ = new QMenuBar(window);
    // A desktop-wide menu bar could lose the opening of a drop-down on its way.
    bar_->setNativeMenuBar(false);
    bar_->setFocusPolicy(Qt::NoFocus);
    auto* style = new MenuBarStyle;
    style->setParent(bar_);
    bar_->setStyle(style);
    // The menu bar is the desktop's, not painted in the window's own colour.
    FillWith(bar_, clBtnFace);
    for (TMenuItem* item : items_)
        item->Build(bar_, bar_);
}

// ---------------------------------------------------------------------------------
// Keys

namespace {

// Windows virtual-key code of a Qt key, 0 for keys without one.
Word VirtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return Word(65 + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return Word(48 + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return Word(112 + (qtKey - Qt::Key_F1));
    struct Pair {
        int qt;
        Word vk;
    };
    static constexpr Pair table[] = {
        {Qt::Key_Backspace, 8},
        {Qt::Key_Tab, 9},
        {Qt::Key_Backtab, 9},
        {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},
        {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20},
        {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},
        {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},
        {Qt::Key_Print, 44},
        {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
        {Qt::Key_Meta, 91},
        {Qt::Key_Menu, 93},
        {Qt::Key_NumLock, 144},
        {Qt::Key_ScrollLock, 145},
        {Qt::Key_Semicolon, 186},
        {Qt::Key_Equal, 187},
        {Qt::Key_Comma, 188},
        {Qt::Key_Minus, 189},
        {Qt::Key_Period, 190},
        {Qt::Key_Slash, 191},
        {Qt::Key_QuoteLeft, 192},
        {Qt::Key_BracketLeft, 219},
        {Qt::Key_Backslash, 220},
        {Qt::Key_BracketRight, 221},
        {Qt::Key_Apostrophe, 222},
    };
    for (const Pair& pair : table)
        if (pair.qt == qtKey)
            return pair.vk;
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------
// Forms

class TForm::Window : public QWidget {
public:
    explicit Window(TForm* form)
        : form_(form)
    {
    }

    // Lets go of a native window that someone else destroyed.
    void DropNativeWindow() { destroy(true, true); }

protected:
    void keyPressEvent(QKeyEvent* event) override { form_->KeyPressed(event); }
    void closeEvent(QCloseEvent* event) override
    {
        if (form_->CloseRequested())
            event->accept();
        else
            event->ignore();
    }

private:
    TForm* form_;
};

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner, new Window(this))
    , window_(static_cast<Window*>(Widget()))
    , client_(new QWidget(window_))
{
    QPalette palette = window_->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(clWindowText));
    window_->setPalette(palette);
    window_->setFont(TFont().ToQFont());
    window_->setFocusPolicy(Qt::NoFocus);
    client_->setFocusPolicy(Qt::NoFocus);
    SetBorder(TFormBorderStyle::bsDialog, biSystemMenu);
}

TForm::~TForm() = default;

QString TForm::Caption() const { return window_->windowTitle(); }
void TForm::SetCaption(const QString& value) { window_->setWindowTitle(value); }

int TForm::ClientWidth() const { return client_->width(); }
int TForm::ClientHeight() const { return client_->height(); }

void TForm::SetClientWidth(int value)
{
    const int top = client_->y();
    client_->setGeometry(0, top, value, client_->height());
    window_->setFixedSize(value, top + client_->height());
}

void TForm::SetClientHeight(int value)
{
    const int top = client_->y();
    client_->setGeometry(0, top, client_->width(), value);
    window_->setFixedSize(client_->width(), top + value);
}

int TForm::Width() const { return ClientWidth() + kFrameWidth; }
int TForm::Height() const { return ClientHeight() + kCaptionHeight + (menu_ ? kMenuHeight : 0); }
void TForm::SetWidth(int value) { SetClientWidth(value - kFrameWidth); }
void TForm::SetHeight(int value) { SetClientHeight(value - kCaptionHeight - (menu_ ? kMenuHeight : 0)); }

void TForm::SetBorder(TFormBorderStyle style, TBorderIcons icons)
{
    Qt::WindowFlags flags = (style == TFormBorderStyle::bsDialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    // Every border is fixed: the window may be moved, never resized or maximised.
    functions_ = x11::kFuncMove;
    decorations_ = x11::kDecorBorder | x11::kDecorTitle;
    if (icons & biSystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        functions_ |= x11::kFuncClose;
        decorations_ |= x11::kDecorMenu;
    }
    if (icons & biMinimize) {
        flags |= Qt::WindowMinimizeButtonHint;
        functions_ |= x11::kFuncMinimize;
        decorations_ |= x11::kDecorMinimize;
    }
    window_->setWindowFlags(flags);
}

void TForm::SetMenu(TMainMenu* menu)
{
    menu_ = menu;
    menu->Build(window_);
    const int barHeight = menu->Bar()->sizeHint().height();
    menu->Bar()->setGeometry(0, 0, client_->width(), barHeight);
    client_->move(0, barHeight);
    window_->setFixedSize(client_->width(), barHeight + client_->height());
}

void TForm::SetIcon(const QImage& icon) { window_->setWindowIcon(QIcon(QPixmap::fromImage(icon))); }

void TForm::DoCreate() { Fire(OnCreate, this); }

void TForm::Present(QWidget* owner)
{
    Fire(OnShow, this);
    // The native window exists from here on, so what the window manager reads at the
    // mapping can be set on it first.
    window_->winId();
    // Belonging to `owner`, the window stays above it and goes with it when it is
    // minimised; a click on the blocked owner can't bury it.
    if (QWindow* handle = window_->windowHandle())
        handle->setTransientParent(owner ? owner->windowHandle() : nullptr);
    x11::SetMotifHints(window_, functions_, decorations_);
    x11::WatchDestroy(window_, [this] { NativeWindowLost(); });
    if (!placed_) {
        placed_ = true;
        if (position_ == TPosition::poScreenCenter)
            PlaceFrame(window_);
        TakeFirstFocus();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TForm::TakeFirstFocus()
{
    // The first control in the Tab order starts with the focus, if any takes it.
    for (QWidget* w = window_->nextInFocusChain(); w != window_; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) {
            w->setFocus();
            return;
        }
    }
    // With none, the window itself holds the focus, so every key reaches it, and the
    // menu bar hands the keyboard back to it after a menu was used by keys.
    window_->setFocusPolicy(Qt::ClickFocus);
    window_->setFocus();
}

void TForm::Show() { Present(nullptr); }

TModalResult TForm::ShowModal()
{
    // A second loop for a window already showing could never end: its one modal
    // result would end only the inner loop.
    if (window_->isVisible() || modalLoop_)
        throw EInvalidOperation("Cannot make a visible window modal");
    CloseMenus();
    QWidget* owner = OwnerForModal();
    modalResult_ = mrNone;
    window_->setWindowModality(Qt::ApplicationModal);
    ModalScope scope(window_);
    QEventLoop loop;
    modalLoop_ = &loop;
    struct LoopGone {
        QEventLoop*& loop;
        ~LoopGone() { loop = nullptr; }
    } loopGone{modalLoop_};
    Present(owner);
    if (modalResult_ == mrNone)
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    x11::Unwatch(window_);
    window_->hide();
    window_->setWindowModality(Qt::NonModal);
    if (nativeLost_) {
        // Made anew at the next showing.
        nativeLost_ = false;
        window_->DropNativeWindow();
    }
    // The keyboard goes back to the window this one belonged to, also when no window
    // manager is there to hand it back, or the window vanished with the keyboard.
    if (owner && owner->isVisible())
        owner->activateWindow();
    const TModalResult result = modalResult_;
    modalResult_ = mrNone;
    return result;
}

void TForm::NativeWindowLost()
{
    if (modalLoop_) {
        // As if closed from its title bar.
        nativeLost_ = true;
        SetModalResult(mrCancel);
    } else if (Application && Application->MainForm() == this) {
        // With its main window gone the program has nothing left to show.
        Application->Terminate();
    }
}

void TForm::SetModalResult(TModalResult value)
{
    modalResult_ = value;
    if (value != mrNone && modalLoop_)
        modalLoop_->quit();
}

void TForm::Close() { window_->close(); }

bool TForm::CloseRequested()
{
    if (modalLoop_) {
        // A modal window closed from its title bar answers Cancel and is hidden by
        // the loop that showed it.
        SetModalResult(mrCancel);
        return false;
    }
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    return true;
}

void TForm::KeyPressed(QKeyEvent* event)
{
    Word key = VirtualKeyOf(event->key());
    const auto modifiers = event->modifiers();
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    Fire(OnKeyDown, this, key, shift);

    // The character as the keyboard made it: Shift and Caps Lock change letters, Ctrl
    // turns them into control characters.
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() < 256) {
        char character = char(text.at(0).unicode());
        Fire(OnKeyPress, this, character);
    }

    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (QPushButton* button : window_->findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    event->ignore();
}

// ---------------------------------------------------------------------------------
// Application, ending, message box

TApplication::TApplication()
    : TComponent(nullptr)
{
}

TApplication::~TApplication()
{
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    // The windows ask for the classic dialog font; an installed sans of close metrics
    // answers, so every text fits the box it was laid out for.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
}

void TApplication::SetTitle(const QString& value) { QCoreApplication::setApplicationName(value); }

void TApplication::SetIcon(const QImage& icon) { QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon))); }

int TApplication::Run()
{
    if (!mainForm_)
        return 0;
    mainForm_->Show();
    return QApplication::exec();
}

void TApplication::Terminate() { QCoreApplication::quit(); }

void Halt()
{
    if (haltHandler)
        haltHandler();
    std::fflush(nullptr);
    std::_Exit(0);
}

void SetHaltHandler(std::function<void()> handler) { haltHandler = std::move(handler); }

namespace {

// Lays a button row out as on the classic desktop, whatever the desktop's own order: an
// affirmative answer left of a negative one.
class ClassicButtonOrder : public QProxyStyle {
public:
    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Tells a close from the title bar apart from the No button, which the stock box merges.
class ConfirmBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closedByFrame = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // A pressed button closes the box with its own answer already recorded.
        if (!clickedButton())
            closedByFrame = true;
        QDialog::closeEvent(event);
    }
};

} // namespace

TModalResult MessageDlgYesNo(const QString& message)
{
    CloseMenus();
    ConfirmBox box(OwnerForModal());
    box.setWindowTitle(QStringLiteral("Confirm"));
    box.setIcon(QMessageBox::Question);
    box.setText(message);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        auto* order = new ClassicButtonOrder;
        order->setParent(buttons);
        buttons->setStyle(order);
    }
    box.setWindowModality(Qt::ApplicationModal);
    PlaceFrame(&box);
    ModalScope scope(&box);
    box.exec();
    if (box.closedByFrame)
        return mrCancel;
    if (box.clickedButton() == yes)
        return mrYes;
    if (box.clickedButton() == no)
        return mrNo;
    return mrCancel;
}

} // namespace vcl
