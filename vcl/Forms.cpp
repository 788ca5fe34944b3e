// SPDX-License-Identifier: MIT
// Forms: their frame and client area, showing them plainly or modally, closing them,
// and the keys they get.
#include "vcl/Forms.h"

#include "vcl/Accessible.h"
#include "vcl/Events.h"
#include "vcl/Frame.h"
#include "vcl/Keys.h"
#include "vcl/Modal.h"
#include "vcl/Style.h"
#include "vcl/TitleBar.h"
#include "vcl/X11.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

namespace vcl {

namespace {

// The fixed frame that outer window sizes are given for: a 3-pixel border all round, a
// 19-pixel title bar above the client area and, with a menu, a 19-pixel menu bar.
constexpr int kBorder = 3;
constexpr int kTitleBarHeight = 19;
constexpr int kMenuHeight = 19;
constexpr int kFrameWidth = 2 * kBorder;
constexpr int kFrameHeight = 2 * kBorder + kTitleBarHeight;

} // namespace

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
    , client_(new ClientArea(window_))
    , titleBar_(TitleBar::Give(window_))
{
    if (titleBar_)
        client_->move(0, titleBar_->height());
    QPalette palette = window_->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(clWindowText));
    window_->setPalette(palette);
    window_->setFont(TFont().ToQFont());
    window_->setFocusPolicy(Qt::NoFocus);
    client_->setFocusPolicy(Qt::NoFocus);
    ShowFocusAtOnce(window_);
    ReadAsForm(window_);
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
    if (menu_)
        menu_->Bar()->resize(value, menu_->Bar()->height());
}

void TForm::SetClientHeight(int value)
{
    const int top = client_->y();
    client_->setGeometry(0, top, client_->width(), value);
    window_->setFixedSize(client_->width(), top + value);
}

int TForm::Width() const { return ClientWidth() + kFrameWidth; }
int TForm::Height() const { return ClientHeight() + kFrameHeight + (menu_ ? kMenuHeight : 0); }
void TForm::SetWidth(int value) { SetClientWidth(value - kFrameWidth); }
void TForm::SetHeight(int value) { SetClientHeight(value - kFrameHeight - (menu_ ? kMenuHeight : 0)); }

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
    if (titleBar_) {
        // The program's own title bar has the buttons; Qt drops frameless from a window
        // that asks for any of them.
        flags = (flags & Qt::WindowType_Mask) | Qt::FramelessWindowHint;
        titleBar_->SetButtons(icons & biSystemMenu, icons & biMinimize);
    }
    window_->setWindowFlags(flags);
}

void TForm::SetMenu(TMainMenu* menu)
{
    menu_ = menu;
    menu->Build(window_);
    const int barHeight = menu->Bar()->sizeHint().height();
    // Below the program's own title bar, if it draws one.
    const int top = titleBar_ ? titleBar_->height() : 0;
    menu->Bar()->setGeometry(0, top, client_->width(), barHeight);
    client_->move(0, top + barHeight);
    window_->setFixedSize(client_->width(), client_->y() + client_->height());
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
    QWidget* owner = OpenModal();
    modalResult_ = mrNone;
    window_->setWindowModality(Qt::ApplicationModal);
    ModalScope scope(window_, owner);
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
    // An open drop-down, a menu or a list, holds the keyboard until it closes: what it
    // leaves unused it hands on to the window below (a menu to its menu bar), and there it
    // ends, reaching no handler.
    if (QApplication::activePopupWidget()) {
        event->accept();
        return;
    }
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
    // turns them into control characters, and Alt with a letter is a menu key that types
    // none.
    const QString text = event->text();
    if (!(modifiers & Qt::AltModifier) && text.size() == 1 && text.at(0).unicode() < 256) {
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

} // namespace vcl
