// SPDX-License-Identifier: MIT
// What the splash window's and the About box's tests share: waiting for the keyboard and
// for ticks, closing a window with Enter, the balls' places, and the fixture that starts
// the program through the splash window and opens the About box.
#pragma once

#include "support/unit/Fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <vector>

namespace about {

using namespace vcl;

const QString kRule(45, QLatin1Char('='));

// Whether a window stands in the middle of the screen. It is placed before the desktop
// has drawn its frame, so it may sit off by the frame's width and the odd pixel of an odd size.
inline bool IsCentred(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QPoint off = frame.center() - QGuiApplication::primaryScreen()->geometry().center();
    const int slackX = (frame.width() - window->width()) / 2 + 1;
    const int slackY = (frame.height() - window->height()) / 2 + 1;
    return std::abs(off.x()) <= slackX && std::abs(off.y()) <= slackY;
}

// Waits until the desktop has given the keyboard to the form's window.
inline bool WaitForKeyboard(TForm* form)
{
    return QTest::qWaitFor([form] { return QGuiApplication::focusWindow() == NativeWindow(form); }, kDeadlineMs);
}

// Lets `count` intervals of 10 ms go by: as many ticks as a running game timer would have had.
inline bool LetTicksPass(int count)
{
    int ticks = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&ticks] { ++ticks; });
    probe.start();
    return QTest::qWaitFor([&ticks, count] { return ticks >= count; }, kDeadlineMs);
}

// Presses Enter where the desktop sends keys; a window that ignores it is closed with
// Cancel, so a failing test ends instead of waiting for ever.
inline void PressEnterToClose(TForm* form)
{
    EXPECT_TRUE(WaitForKeyboard(form));
    if (QWindow* keyboard = QGuiApplication::focusWindow())
        QTest::keyClick(keyboard, Qt::Key_Return);
    if (form->ModalResult() == mrNone) {
        ADD_FAILURE() << "Enter left " << form->Name().toStdString() << " open";
        form->SetModalResult(mrCancel);
    }
}

struct Place {
    int left, top;
    bool operator==(const Place&) const = default;
};

inline Place PlaceOf(const TControl* control) { return {control->Left(), control->Top()}; }

class SplashAndAbout : public ProgramTest {
protected:
    // Shows the main window as the application does at start, closing the splash window with Enter.
    void StartProgram()
    {
        WhenModalOpens([](QWidget*) { PressEnterToClose(AboutBox2); });
        frmMain->Show();
        ASSERT_TRUE(frmMain->Widget()->isVisible());
    }

    // Starts the game with a p typed on the main window.
    void StartGame()
    {
        QTest::keyClick(NativeWindow(frmMain), 'p');
        ASSERT_TRUE(frmMain->Timer1->Enabled() && frmMain->Timer3->Enabled());
    }

    // Chooses Help, About and runs `whileOpen` inside the box, then clicks its OK button.
    static void WithAboutBoxOpen(const std::function<void()>& whileOpen)
    {
        WhenModalOpens([whileOpen](QWidget* modal) {
            EXPECT_EQ(modal, AboutBox->Widget());
            whileOpen();
            QTest::mouseClick(AboutBox->OKButton->Widget(), Qt::LeftButton);
        });
        frmMain->mnuAboutBlobrush->Action()->trigger();
        EXPECT_FALSE(AboutBox->Widget()->isVisible());
    }

    std::vector<Place> Balls() const
    {
        return {PlaceOf(frmMain->ShpBoll1), PlaceOf(frmMain->ShpBoll2), PlaceOf(frmMain->ShpBoll3)};
    }
};
} // namespace about
