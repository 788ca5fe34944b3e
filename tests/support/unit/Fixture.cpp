// SPDX-License-Identifier: MIT
// The per-test program fixture and its helpers.
#include "support/unit/Fixture.h"

#include "forms/Program.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "res/Resources.h"
#include "util/When.h"
#include "vcl/Bitmap.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <tuple>

void ProgramTest::SetUp()
{
    // As at process start: every module variable zero, the generator at seed 0.
    std::apply([](auto&... variable) { ((variable = {}), ...); }, GameVariables());
    Random.Seed = 0;
    vcl::SetHaltHandler([] { throw ProgramEnded{}; });
    CreateProgram();
}

void ProgramTest::TearDown()
{
    DestroyProgram();
    vcl::SetHaltHandler(nullptr);
}

void ProgramTest::WhenModalOpens(std::function<void(QWidget*)> answer, QWidget* below)
{
    When(
        [below] {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal != below && modal->isVisible();
        },
        [answer = std::move(answer)] { answer(QApplication::activeModalWidget()); });
}

namespace {

// Waits until `window` is shown and has the keyboard. Qt counts a window as active while a popup of its own has the
// keyboard, even one already hidden whose activation the platform delivers late; a key then goes to that popup and
// is lost.
void GiveKeyboardTo(QWidget* window)
{
    const auto hasKeyboard = [window] {
        return QApplication::activeWindow() == window && QGuiApplication::focusWindow() == window->windowHandle();
    };
    if (!hasKeyboard()) {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor(hasKeyboard)) << "the window to type into does not get the keyboard";
    }
}

} // namespace

void ProgramTest::PressKey(QWidget* window, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    GiveKeyboardTo(window);
    // No window named: the platform's path, to whichever window has the focus.
    qt_handleKeyEvent(nullptr, QEvent::KeyPress, qtKey, modifiers, text);
    qt_handleKeyEvent(nullptr, QEvent::KeyRelease, qtKey, modifiers, text);
    QCoreApplication::processEvents();
}

void ProgramTest::RepeatKey(QWidget* window, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    GiveKeyboardTo(window);
    qt_handleKeyEvent(nullptr, QEvent::KeyPress, qtKey, modifiers, text, /*autorep=*/true);
    QCoreApplication::processEvents();
}

void ProgramTest::LetIntervalsPass(int interval, int times)
{
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&fired] { ++fired; });
    timer.start(interval);
    // Far longer than the wait can take: it ends when the timer has fired, not at this limit.
    EXPECT_TRUE(QTest::qWaitFor([&fired, times] { return fired >= times; }, 600000))
        << "a timer of " << interval << " ms did not fire " << times << " times";
}

QRgb ProgramTest::PixelAt(QWidget* window, QPoint place) { return window->grab().toImage().pixel(place); }

void ProgramTest::PutAt(vcl::TImage* ball, int left, int top)
{
    ball->SetBounds(left, top, ball->Width(), ball->Height());
}

void ProgramTest::ShowPastSplash()
{
    WhenModalOpens([](QWidget*) { AboutBox2->OKButton->Click(); });
    frmMain->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMain->Widget()));
}

QPushButton* ButtonOf(QWidget* window, const QString& text)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QImage CarriedPicture(const char* name) { return vcl::DecodeDib(res::Find(name)); }
