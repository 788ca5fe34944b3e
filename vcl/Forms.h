// SPDX-License-Identifier: MIT
// Forms and the application: top-level windows, shown plainly or modally, and the
// program-wide object that makes them and runs the message loop.
#pragma once

#include "vcl/Controls.h"
#include "vcl/Menus.h"

#include <QImage>

class QEventLoop;
class QKeyEvent;

namespace vcl {

enum class TFormBorderStyle { bsSingle, bsDialog };
// Title-bar buttons.
using TBorderIcons = unsigned;
inline constexpr TBorderIcons biSystemMenu = 1;
inline constexpr TBorderIcons biMinimize = 2;

enum class TPosition { poDesigned, poScreenCenter };

// A top-level window. Width and Height are its outer size, for a frame of fixed size:
// 3 pixels each side, a 19-pixel title bar and a 19-pixel menu bar; the client area
// follows from them whatever frame the desktop actually draws.
class TitleBar;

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
    // The title bar the program draws itself, where the platform would draw one that
    // offers more than the window has; none where the window manager draws the frame.
    TitleBar* titleBar_;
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
} // namespace vcl
