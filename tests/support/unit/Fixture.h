// SPDX-License-Identifier: MIT
// A fresh program for each test: the four windows made as at start, the game variables
// zeroed first, and the program's ending turned into an exception the test can see.
#pragma once

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"

#include <QImage>
#include <QString>

#include <functional>

#include <gtest/gtest.h>

class QPushButton;
class QWindow;

// How long a test waits for what the program does at once before it fails.
inline constexpr int kDeadlineMs = 5000;

// The native window of a form, once it has been shown.
inline QWindow* NativeWindow(vcl::TForm* form) { return form->Widget()->windowHandle(); }

// The push button of a window whose text is `text` ("&Yes"), or none.
QPushButton* ButtonOf(QWidget* window, const QString& text);
// A picture that the program carries, decoded from its resource as the program decodes it.
QImage CarriedPicture(const char* name);

// Thrown where the program would have ended at once.
struct ProgramEnded { };

class ProgramTest : public testing::Test {
public:
    // Runs `answer` on the modal window that opens next above `below` (any window when
    // none is given), from inside its nested loop.
    static void WhenModalOpens(std::function<void(QWidget*)> answer, QWidget* below = nullptr);
    // Delivers a key press and its release as the keyboard does, once `window` is shown and active: to the window
    // that has the focus, through Qt's shortcuts, then to the focus widget. Key, modifiers and the typed text; a
    // held key's repeats are presses marked as repeated, with no release between them.
    static void PressKey(QWidget* window, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text = {});
    static void RepeatKey(QWidget* window, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text = {});
    // Runs the event loop until a timer of `interval` milliseconds, started now, has fired `times` times: as long
    // as any timer of the program with that interval needs to tick that often if it runs, however busy the machine.
    static void LetIntervalsPass(int interval, int times);
    // The pixel at a place of a window's client area, as drawn on the screen.
    static QRgb PixelAt(QWidget* window, QPoint place);
    // Puts a ball's top-left corner at a place in the field; its size stays.
    static void PutAt(vcl::TImage* ball, int left, int top);
    // Shows the main window as at start, the splash window answered with its OK button.
    static void ShowPastSplash();

protected:
    void SetUp() override;
    void TearDown() override;
};
