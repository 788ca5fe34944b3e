// SPDX-License-Identifier: MIT
// The small form library the windows are written against: forms, controls, menus and
// timers with the properties and events the windows use, standing on Qt 6 Widgets.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QEventLoop;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace vcl {

using Word = std::uint16_t;

// Modifier keys held with a key, as a set of bits.
using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;

// Windows virtual-key codes of the keys the game reads.
inline constexpr Word VK_LEFT = 37;
inline constexpr Word VK_UP = 38;
inline constexpr Word VK_RIGHT = 39;
inline constexpr Word VK_DOWN = 40;

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

// Colours as red, green, blue.
using TColor = QRgb;
inline constexpr TColor clBlack = 0xff000000;
inline constexpr TColor clGreen = 0xff008000;
inline constexpr TColor clWhite = 0xffffffff;
inline constexpr TColor clBtnFace = 0xfff0f0f0;
inline constexpr TColor clWindowText = 0xff000000;

class TObject {
public:
    virtual ~TObject() = default;
};

// An operation the library refuses, such as showing modally a window that is already
// showing. Like any error escaping an event handler, it ends up in the error box.
class EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// A component belongs to its owner, which destroys it.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const QString& Name() const { return name_; }
    void SetName(const QString& value) { name_ = value; }

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
    QString name_;
};

// A font as the windows ask for it: family, character height in pixels, bold or not.
struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Height = 11;
    bool Bold = false;
    QFont ToQFont() const;
};

class TWinControl;

enum class TAlign { alNone, alClient };

// Anything with a place and a size inside a parent. Left and Top count from the
// parent's inner area.
class TControl : public TComponent {
public:
    ~TControl() override;

    int Left() const;
    int Top() const;
    virtual int Width() const;
    virtual int Height() const;
    void SetLeft(int value);
    void SetTop(int value);
    virtual void SetWidth(int value);
    virtual void SetHeight(int value);
    void SetBounds(int left, int top, int width, int height);

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* value);

    void SetAlign(TAlign value);

    void SetFont(const TFont& value);
    // The background colour; a control painted opaque fills its rectangle with it.
    void SetColor(TColor value);
    void SetHint(const QString& value);
    void SetShowHint(bool value);

    // The Qt widget that stands for this control on the screen.
    QWidget* Widget() const { return widget_; }

protected:
    TControl(TComponent* AOwner, QWidget* widget);
    // Called after the size changed, for controls that lay out parts of their own.
    virtual void Resized() { }

private:
    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
};

// A control that can hold other controls.
class TWinControl : public TControl {
public:
    // Where children live; their Left and Top count from its top-left corner.
    virtual QWidget* ClientWidget() const { return Widget(); }
    // Fits the children aligned to the client area to its present size.
    void AlignControls();
    // A tab stop takes the focus by Tab and by click; any other control by click alone,
    // unless it never takes the focus (a scroll box).
    void SetTabStop(bool value);
    // Puts the given controls in this order for the Tab key.
    static void SetTabOrder(std::initializer_list<TWinControl*> controls);

protected:
    using TControl::TControl;
    bool focusOnClick_ = true;
};

// Text on its parent, sized to fit whatever it shows.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    QString Caption() const;
    void SetCaption(const QString& value);

private:
    QLabel* label_;
};

// A picture whose changes redraw the image showing it.
class TPicture {
public:
    explicit TPicture(std::function<void()> changed)
        : changed_(std::move(changed))
    {
    }
    const QImage& Image() const { return image_; }
    void SetImage(const QImage& value);
    // Loads a bitmap that the program carries, by name without regard to case; a name
    // that the program does not carry leaves the picture as it was and returns false.
    [[nodiscard]] bool LoadFromResourceName(const QString& name);

private:
    QImage image_;
    std::function<void()> changed_;
};

// Shows a picture at its top-left corner at natural size. With Transparent on, every
// pixel of the colour of the picture's bottom-left pixel is left out.
class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);
    TPicture* Picture() { return &picture_; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);

private:
    class View;
    void Rebuild();
    TPicture picture_;
    bool transparent_ = false;
    View* view_;
};

// A black-or-whatever area with a sunken two-pixel border and no scroll bars, whose
// children live in the area inside the border. It never takes the keyboard focus.
class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* AOwner);
    QWidget* ClientWidget() const override { return inner_; }

private:
    void Resized() override;
    QWidget* inner_;
};

// A raised-inside, lowered-outside panel that holds controls.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
};

class TForm;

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

// Ticks every Interval milliseconds while Enabled. Switching it off and on again
// starts a fresh interval.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    int Interval() const { return interval_; }
    void SetInterval(int value);
    TNotifyEvent OnTimer;

    // Qt's stand-in, for those who need to look at the running interval.
    const QTimer* Timer() const { return timer_; }

private:
    void Update();
    QTimer* timer_;
    bool enabled_ = true;
    int interval_ = 1000;
};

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

enum class TFormBorderStyle { bsSingle, bsDialog };
// Title-bar buttons.
using TBorderIcons = unsigned;
inline constexpr TBorderIcons biSystemMenu = 1;
inline constexpr TBorderIcons biMinimize = 2;

enum class TPosition { poDesigned, poScreenCenter };

// A top-level window. Width and Height are its outer size, for a frame of fixed size:
// 3 pixels each side, a 19-pixel title bar and a 19-pixel menu bar; the client area
// follows from them whatever frame the desktop actually draws.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    QWidget* ClientWidget() const override { return client_; }
    QString Caption() const;
    void SetCaption(const QString& value);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    // Outer size, derived from the client size.
    int Width() const override;
    int Height() const override;
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    void SetBorder(TFormBorderStyle style, TBorderIcons icons);
    void SetPosition(TPosition value) { position_ = value; }
    void SetMenu(TMainMenu* menu);
    void SetIcon(const QImage& icon);

    // Runs OnShow, places the window the first time, shows it.
    void Show();
    // Shows the window and runs a nested loop, in which timers go on ticking, until a
    // modal result is set; then hides it and returns that result.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult value);
    void Close();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

    // Runs OnCreate, once its layout has been loaded.
    void DoCreate();

private:
    class Window;
    friend class Window;
    // Shows the window, owned by `owner` if any: OnShow, the first placing and focus.
    void Present(QWidget* owner);
    void TakeFirstFocus();
    void NativeWindowLost();
    void KeyPressed(class QKeyEvent* event);
    bool CloseRequested();

    Window* window_;
    QWidget* client_;
    TMainMenu* menu_ = nullptr;
    TPosition position_ = TPosition::poDesigned;
    TModalResult modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    bool placed_ = false;
    bool nativeLost_ = false;
    // What the window manager may do with the window and what it draws, as Motif hints.
    unsigned functions_ = 0;
    unsigned decorations_ = 0;
};

// The program-wide object that owns the windows.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;
    void Initialize();
    void SetTitle(const QString& value);
    void SetIcon(const QImage& icon);

    // Creates a window: the reference is set as soon as the object exists, then its
    // layout is loaded and its OnCreate runs. The first window made is the main window.
    template <class T>
    void CreateForm(T*& reference)
    {
        T* form = new T(this);
        reference = form;
        form->LoadLayout();
        if (!mainForm_)
            mainForm_ = form;
        form->DoCreate();
    }
    TForm* MainForm() const { return mainForm_; }
    // Shows the main window and runs the message loop until the program is told to end.
    int Run();
    void Terminate();

private:
    TForm* mainForm_ = nullptr;
};

extern TApplication* Application;

// Ends the program at once, running nothing more of it. Tests put their own handler
// in its place to observe the ending.
[[noreturn]] void Halt();
void SetHaltHandler(std::function<void()> handler);

// The standard modal box: caption "Confirm", a question mark, "&Yes" (default, Enter)
// and "&No" (Esc), centred on the screen. Returns mrYes, mrNo, or mrCancel when the box
// is closed from its title bar.
TModalResult MessageDlgYesNo(const QString& message);

} // namespace vcl
