// SPDX-License-Identifier: MIT
// The per-test program fixture and its helpers.
#include "support/Fixture.h"

#include "forms/Program.h"
#include "game/GameState.h"
#include "game/Random.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

// The reset comes before CreateProgram(), so nothing a former test left in these globals reaches
// the new program.
void ProgramTest::SetUp()
{
    // As at process start: every module variable zero, the generator at seed 0.
    P1Dir = P2Dir = ScoutDX = ScoutDY = P1Speed = P2Speed = 0;
    Limit100 = Limit500 = Limit1000 = false;
    Random.Seed = 0;
    // A halt in the program surfaces as a ProgramEnded exception. Set before creation, so a halt
    // there is caught as well.
    vcl::SetHaltHandler([] { throw ProgramEnded{}; });
    CreateProgram();
}

void ProgramTest::TearDown()
{
    DestroyProgram();
    vcl::SetHaltHandler(nullptr);
}

// Call this before the step that opens the dialog: a modal dialog blocks its caller, and the timer
// fires from the dialog's own event loop.
void ProgramTest::WhenModalOpens(std::function<void(QWidget*)> answer)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before answering, since the answer may run events and would otherwise be called
        // again.
        poll->stop();
        poll->deleteLater();
        answer(modal);
    });
    poll->start();
}

// Both events are delivered directly and handled before this returns, whatever holds the focus.
void ProgramTest::PressKey(QWidget* window, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QApplication::sendEvent(window, &release);
}

QRgb ProgramTest::PixelAt(QWidget* window, QPoint place) { return window->grab().toImage().pixel(place); }

void ProgramTest::PutAt(vcl::TImage* ball, int left, int top)
{
    ball->SetBounds(left, top, ball->Width(), ball->Height());
}
