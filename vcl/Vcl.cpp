// The form library's controls, forms, menus, timers and application object on Qt 6.
#include "vcl/Vcl.h"

#include "res/Resources.h"
#include "vcl/Bitmap.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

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
    Widget()->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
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
    frame->setFocusPolicy(Qt::NoFocus);
    inner_->setFocusPolicy(Qt::NoFocus);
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
        QRect r = rect().adjusted(0, 0, -1, -1);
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
    if (OnClick)
        OnClick(this);
    if (modalResult_ != mrNone)
        if (TForm* form = FormOf(this))
            form->SetModalResult(modalResult_);
}

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner, new QComboBox)
    , box_(static_cast<QComboBox*>(Widget()))
{
    box_->setEditable(true);
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setCompleter(nullptr);
    box_->setMaxVisibleItems(8);
    box_->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(box_, &QComboBox::activated, [this](int index) {
        itemIndex_ = index;
        if (OnChange)
            OnChange(this);
    });
    // Typing selects the item whose text it matches exactly, and none otherwise.
    QObject::connect(box_->lineEdit(), &QLineEdit::textEdited, [this](const QString& text) {
        itemIndex_ = box_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (OnChange)
            OnChange(this);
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
    QObject::connect(check_, &QCheckBox::toggled, [this] {
        if (OnClick)
            OnClick(this);
    });
}

void TCheckBox::SetCaption(const QString& value) { check_->setText(value); }
bool TCheckBox::Checked() const { return check_->isChecked(); }
void TCheckBox::SetChecked(bool value) { check_->setChecked(value); }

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
}

void TMemo::SetLines(const QStringList& lines) { edit_->setPlainText(lines.join(QLatin1Char('\n'))); }

QStringList TMemo::Lines() const
{
    return edit_->toPlainText().split(QLatin1Char('\n'));
}

// ---------------------------------------------------------------------------------
// Timer

TTimer::TTimer(TComponent* AOwner)
    : TComponent(AOwner)
    , timer_(new QTimer)
{
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        if (OnTimer)
            OnTimer(this);
    });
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
            if (OnClick)
                OnClick(this);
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
        if (OnClick)
            OnClick(this);
    });
}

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
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18}, {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
        {Qt::Key_Home, 36}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39},
        {Qt::Key_Down, 40}, {Qt::Key_Print, 44}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
        {Qt::Key_Meta, 91}, {Qt::Key_Menu, 93}, {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
        {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Comma, 188}, {Qt::Key_Minus, 189},
        {Qt::Key_Period, 190}, {Qt::Key_Slash, 191}, {Qt::Key_QuoteLeft, 192},
        {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_BracketRight, 221},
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
    Qt::WindowFlags flags = (style == TFormBorderStyle::bsDialog ? Qt::Dialog : Qt::Window)
        | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (icons & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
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

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::PlaceFirstTime()
{
    if (placed_)
        return;
    placed_ = true;
    if (position_ == TPosition::poScreenCenter) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        window_->move(screen.center() - QPoint(window_->width() / 2, window_->height() / 2));
    }
    // The first control in the Tab order starts with the focus, if any takes it.
    for (QWidget* w = window_->nextInFocusChain(); w != window_; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) {
            w->setFocus();
            break;
        }
    }
}

void TForm::Show()
{
    if (OnShow)
        OnShow(this);
    PlaceFirstTime();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

TModalResult TForm::ShowModal()
{
    modalResult_ = mrNone;
    window_->setWindowModality(Qt::ApplicationModal);
    if (OnShow)
        OnShow(this);
    PlaceFirstTime();
    window_->show();
    window_->raise();
    window_->activateWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    if (modalResult_ == mrNone)
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    window_->hide();
    window_->setWindowModality(Qt::NonModal);
    const TModalResult result = modalResult_;
    modalResult_ = mrNone;
    return result;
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
    if (OnKeyDown)
        OnKeyDown(this, key, shift);

    // The character as the keyboard made it: Shift and Caps Lock change letters, Ctrl
    // turns them into control characters.
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() < 256 && OnKeyPress) {
        char character = char(text.at(0).unicode());
        OnKeyPress(this, character);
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

void TApplication::SetTitle(const QString& value)
{
    title_ = value;
    QCoreApplication::setApplicationName(value);
}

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

// Tells a close from the title bar apart from the No button, which the stock box merges.
class ConfirmBox : public QMessageBox {
public:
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
    ConfirmBox box;
    box.setWindowTitle(QStringLiteral("Confirm"));
    box.setIcon(QMessageBox::Question);
    box.setText(message);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.setWindowModality(Qt::ApplicationModal);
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
