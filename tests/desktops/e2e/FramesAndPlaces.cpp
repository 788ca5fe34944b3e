// SPDX-License-Identifier: MIT
// End to end under the window managers of the common desktops: each window asks for its own title-bar buttons and
// no others, its whole frame stands centred on the screen, and the modal windows belong to the main window and stay
// above it when the player clicks on it. Then the same centring under a window manager of the tests' own that frames
// windows late.
#include "support/desktop/Game.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;
using e2e::MotifHints;
using e2e::WindowManager;

namespace {

enum class Which { Splash, Main, About, Options };

struct WindowCase {
    const char* name;
    Which which;
    const char* title; // a regular expression for its caption
    // Motif bits the window must ask for, and bits it must not.
    unsigned functionsOn, functionsOff, decorationsOn, decorationsOff;
    // What the window manager, having read the hints, must allow and must not (_NET_WM_ALLOWED_ACTIONS).
    QStringList allowed, notAllowed;
    bool modal; // shown over the main window, which it must belong to
};

constexpr unsigned kNoResize = MotifHints::FunctionResize;
constexpr unsigned kNoMinMax = MotifHints::FunctionMinimize | MotifHints::FunctionMaximize;
constexpr unsigned kFrame = MotifHints::DecorationBorder | MotifHints::DecorationTitle;
constexpr unsigned kNoHandleNoMax = MotifHints::DecorationResizeHandle | MotifHints::DecorationMaximize;

const WindowCase kWindows[] = {
    // Title and border alone: no system menu, no close, minimise or maximise.
    {"Splash", Which::Splash, "^ $", 0, MotifHints::FunctionClose | kNoMinMax | kNoResize, kFrame,
        MotifHints::DecorationMenu | MotifHints::DecorationMinimize | kNoHandleNoMax, {},
        {QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ"), QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")}, false},
    // System menu with its close button, and minimise; no maximise, no resizing.
    {"MainWindow", Which::Main, "^Blobrush$", MotifHints::FunctionClose | MotifHints::FunctionMinimize,
        MotifHints::FunctionMaximize | kNoResize, kFrame | MotifHints::DecorationMenu | MotifHints::DecorationMinimize,
        kNoHandleNoMax, {QStringLiteral("_NET_WM_ACTION_CLOSE"), QStringLiteral("_NET_WM_ACTION_MINIMIZE")},
        {QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ"), QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT"),
            QStringLiteral("_NET_WM_ACTION_RESIZE")},
        false},
    // Close only. A manager may still offer to minimise a modal window (KWin does, taking the main window along):
    // what matters, that the main window is never left blocked without it, is tested below.
    {"AboutBox", Which::About, "^About Blobrush$", MotifHints::FunctionClose, kNoMinMax | kNoResize, kFrame,
        MotifHints::DecorationMinimize | kNoHandleNoMax, {QStringLiteral("_NET_WM_ACTION_CLOSE")},
        {QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ"), QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT"),
            QStringLiteral("_NET_WM_ACTION_RESIZE")},
        true},
    {"OptionsDialog", Which::Options, "^Options$", MotifHints::FunctionClose, kNoMinMax | kNoResize, kFrame,
        MotifHints::DecorationMinimize | kNoHandleNoMax, {QStringLiteral("_NET_WM_ACTION_CLOSE")},
        {QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ"), QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT"),
            QStringLiteral("_NET_WM_ACTION_RESIZE")},
        true},
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

const WindowManager kManagers[]
    = {WindowManager::Mutter, WindowManager::KWin, WindowManager::Xfwm, WindowManager::Openbox};

class OnRealWindowManager : public ::testing::TestWithParam<std::tuple<WindowManager, WindowCase>> { };

TEST_P(OnRealWindowManager, WindowAsksForItsButtonsStandsCentredAndBelongsWhereItShould)
{
    const auto& [wm, expected] = GetParam();
    Desktop desktop(QSize(1024, 768), wm);
    Game game(desktop);

    e2e::Window shown;
    if (expected.which == Which::Splash) {
        shown = game.launch();
    } else {
        game.launchPastSplash();
        shown = game.mainWindow();
        if (expected.which == Which::About)
            game.choose(QStringLiteral("alt+h"), QStringLiteral("a"));
        else if (expected.which == Which::Options)
            game.choose(QStringLiteral("alt+g"), QStringLiteral("o"));
        if (expected.modal) {
            const std::optional<e2e::Window> dialog = desktop.waitForWindow(QString::fromLatin1(expected.title));
            ASSERT_TRUE(dialog) << "the " << expected.name << " does not open";
            shown = *dialog;
        }
    }
    ASSERT_TRUE(QRegularExpression(QString::fromLatin1(expected.title)).match(shown.name).hasMatch())
        << "the window on the screen is \"" << shown.name.toStdString() << "\"";

    // What the window asks the manager for.
    const std::optional<MotifHints> hints = desktop.motifHints(shown.id);
    ASSERT_TRUE(hints) << "the " << expected.name << " sets no _MOTIF_WM_HINTS";
    EXPECT_EQ(hints->flags & (MotifHints::Functions | MotifHints::Decorations),
        unsigned(MotifHints::Functions | MotifHints::Decorations))
        << "the hints should state both the functions and the decorations, not leave one to the manager; flags "
        << hints->flags;
    const unsigned functions = hints->effectiveFunctions();
    const unsigned decorations = hints->effectiveDecorations();
    EXPECT_EQ(functions & expected.functionsOn, expected.functionsOn)
        << "functions missing: " << MotifHints::functionNames(~functions & expected.functionsOn);
    EXPECT_EQ(functions & expected.functionsOff, 0u) << "functions offered that the window has not: "
                                                     << MotifHints::functionNames(functions & expected.functionsOff);
    EXPECT_EQ(decorations & expected.decorationsOn, expected.decorationsOn)
        << "decorations missing: " << MotifHints::decorationNames(~decorations & expected.decorationsOn);
    EXPECT_EQ(decorations & expected.decorationsOff, 0u)
        << "decorations asked for that the window has not: "
        << MotifHints::decorationNames(decorations & expected.decorationsOff);

    // What the manager makes of it.
    QStringList actions;
    e2e::waitUntil([&] {
        actions = desktop.property(shown.id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")).value_or(QStringList{});
        return !actions.isEmpty();
    });
    for (const QString& action : expected.allowed)
        EXPECT_TRUE(actions.contains(action)) << nameOf(wm) << " does not allow " << action.toStdString()
                                              << "; it allows " << actions.join(QStringLiteral(", ")).toStdString();
    for (const QString& action : expected.notAllowed)
        EXPECT_FALSE(actions.contains(action)) << nameOf(wm) << " allows " << action.toStdString();

    // The whole frame, title bar included, is centred.
    desktop.expectFrameCentred(shown.id, expected.name);

    const unsigned long owner = desktop.transientFor(shown.id);
    if (!expected.modal) {
        EXPECT_EQ(owner, 0u) << "the " << expected.name << " should stand alone, not belong to a window";
        return;
    }
    EXPECT_EQ(owner, game.mainWindow().id)
        << std::hex << "WM_TRANSIENT_FOR names 0x" << owner << ", not the main window 0x" << game.mainWindow().id;

    // A click on the blocked main window must not bury the dialog.
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.stackedAbove(shown.id, game.mainWindow().id); }))
        << "the " << expected.name << " does not open above the main window";
    const std::optional<QPoint> onMain = game.uncoveredPointOfMain();
    ASSERT_TRUE(onMain) << "the " << expected.name << " covers every corner of the main window";
    desktop.click(*onMain);
    EXPECT_FALSE(e2e::waitUntil([&] { return !desktop.stackedAbove(shown.id, game.mainWindow().id); }, 3s))
        << "a click on the main window brought it above the " << expected.name;
    EXPECT_FALSE(desktop.windows(QString::fromLatin1(expected.title)).empty())
        << "the " << expected.name << " is gone after a click on the main window";

    // Minimised, where the manager allows it, the dialog takes the main window along or comes straight back above
    // it: a blocked main window is never left on the screen without it. KWin and Mutter hide both; Xfwm hides the
    // dialog alone, gives the focus to the main window, and the main window hands it on to the dialog, which brings
    // the dialog back. Restoring a hidden main window brings the dialog back above it.
    const unsigned long main = game.mainWindow().id;
    const auto dialogOnTop = [&] { return desktop.viewable(shown.id) && desktop.stackedAbove(shown.id, main); };
    desktop.minimize(shown.id);
    if (e2e::waitUntil([&] { return !desktop.viewable(shown.id); }, 3s)) {
        EXPECT_TRUE(e2e::waitUntil([&] { return !desktop.viewable(main) || dialogOnTop(); }))
            << nameOf(wm) << " minimised the " << expected.name << " alone, leaving the main window blocked";
        if (!desktop.viewable(main)) {
            desktop.activate(main);
            EXPECT_TRUE(e2e::waitUntil([&] { return desktop.viewable(main) && dialogOnTop(); }))
                << "restoring the main window does not bring the " << expected.name << " back above it";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnRealWindowManager,
    ::testing::Combine(::testing::ValuesIn(kManagers), ::testing::ValuesIn(kWindows)),
    [](const ::testing::TestParamInfo<OnRealWindowManager::ParamType>& test) {
        return nameOf(std::get<0>(test.param)) + "_" + std::get<1>(test.param).name;
    });

} // namespace

// A window manager may frame a window late and in two steps, as KWin does now and then on a busy machine: first into
// a frame of one pixel, which makes the frame the program can work out from the window tree smaller than the window.
// The window must stand centred in the frame it ends up with, not by its corner, however many seconds it takes.
TEST(LateFrame, TheSplashStandsCentredInTheFrameBuiltLast)
{
    Desktop desktop(QSize(1024, 768), WindowManager::LateFramer);
    Game game(desktop);
    const e2e::Window splash = game.launch();
    desktop.expectFrameCentred(splash.id, "Splash");
}
