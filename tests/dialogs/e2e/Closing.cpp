// SPDX-License-Identifier: MIT
// End to end under each window manager: however a dialog ends (its buttons, Escape, Alt+F4, the close button
// of its title bar, the window manager's close), and whatever the player did to the blocked main window while it
// was open (clicks, wheel steps, keys; under KWin such a click takes the focus from the dialog) or to the dialog
// (rolled up into its title bar and down again), the next key after it reaches the game.
#include "dialogs/e2e/Dialogs.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;
using e2e::WindowManager;

namespace {

using dialogs::Dialog;

enum class Before { Nothing, Click, RightClickMenuBar, Wheel, ClickThenKeys, RollUp };
// Escape closes neither Options nor the About box: they have no Cancel button.
enum class Close { Return, AltF4, TitleBarButton, ByManager };

struct Row {
    const char* name;
    Dialog dialog;
    Before before;
    Close close;
};

// The close button with a click on the blocked window before it is the way keys were lost under KWin; the other
// rows cover every other way to close and every other thing done to the main window. The Confirm row plays a
// match on the small field, so it comes last.
const Row kRows[] = {
    {"OptionsClickOnMainThenTitleBarClose", Dialog::Options, Before::Click, Close::TitleBarButton},
    {"AboutClickOnMainThenTitleBarClose", Dialog::About, Before::Click, Close::TitleBarButton},
    {"OptionsWheelOnMainThenTitleBarClose", Dialog::Options, Before::Wheel, Close::TitleBarButton},
    {"AboutRightClickOnMenuBarThenTitleBarClose", Dialog::About, Before::RightClickMenuBar, Close::TitleBarButton},
    {"AboutKeysOnMainThenManagerClose", Dialog::About, Before::ClickThenKeys, Close::ByManager},
    {"AboutClickOnMainThenAltF4", Dialog::About, Before::Click, Close::AltF4},
    {"OptionsClickOnMainThenReturn", Dialog::Options, Before::Click, Close::Return},
    {"AboutWheelOnMainThenReturn", Dialog::About, Before::Wheel, Close::Return},
    {"AboutRolledUpAndDownThenReturn", Dialog::About, Before::RollUp, Close::Return},
    {"OptionsUntouchedThenTitleBarClose", Dialog::Options, Before::Nothing, Close::TitleBarButton},
    {"OptionsUntouchedThenManagerClose", Dialog::Options, Before::Nothing, Close::ByManager},
    {"ConfirmClickOnMainThenTitleBarClose", Dialog::Confirm, Before::Click, Close::TitleBarButton},
};

// A point of the main window's menu bar, right of its captions, that the dialog leaves uncovered.
std::optional<QPoint> menuBarPoint(Game& game)
{
    const QRect main = game.mainWindow().geometry;
    const QPoint at(main.right() - 12, main.top() + game.menuBarHeight() / 2);
    for (const QRect& over : game.windowsOverMain())
        if (over.contains(at))
            return std::nullopt;
    return at;
}

void doToMain(Game& game, const e2e::Window& dialog, Before before)
{
    Desktop& desktop = game.desktop();
    const std::optional<QPoint> onMain = game.uncoveredPointOfMain();
    ASSERT_TRUE(onMain) << "the dialog covers every corner of the main window";
    switch (before) {
    case Before::Nothing: break;
    case Before::Click: desktop.click(*onMain); break;
    case Before::RightClickMenuBar: {
        const std::optional<QPoint> bar = menuBarPoint(game);
        desktop.click(bar.value_or(*onMain), 3);
        break;
    }
    case Before::Wheel:
        desktop.click(*onMain, 5, 3);
        desktop.click(*onMain, 4, 2);
        break;
    case Before::ClickThenKeys:
        desktop.click(*onMain);
        desktop.key({QStringLiteral("p"), QStringLiteral("Left"), QStringLiteral("r"), QStringLiteral("alt+g")});
        break;
    case Before::RollUp: {
        // Rolled up into its title bar, the dialog still blocks the main window, which the player then activates
        // from the task bar: Xfwm gives the keyboard to the rolled-up dialog's frame. Then the dialog comes down.
        // Openbox keeps a rolled-up window mapped, so the manager's own word says whether it is rolled up.
        const auto rolledUp = [&] {
            return desktop.property(dialog.id, QStringLiteral("_NET_WM_STATE"))
                .value_or(QStringList())
                .contains(QLatin1String("_NET_WM_STATE_SHADED"));
        };
        desktop.rollUp(dialog.id, true);
        ASSERT_TRUE(e2e::waitUntil(rolledUp)) << "the window manager does not roll the dialog up";
        desktop.activate(game.mainWindow().id);
        desktop.rollUp(dialog.id, false);
        ASSERT_TRUE(e2e::waitUntil([&] { return !rolledUp() && desktop.viewable(dialog.id); }))
            << "the window manager does not roll the dialog down";
        break;
    }
    }
}

void close(Game& game, const e2e::Window& dialog, Close how, bool afterRightClick)
{
    Desktop& desktop = game.desktop();
    switch (how) {
    case Close::Return:
    case Close::AltF4: {
        // Keys go to the dialog once the player gives it the keyboard again, with a click on the middle of its
        // title bar, where it stands now.
        const std::optional<e2e::Window> now = desktop.window(dialog.id);
        const std::optional<QRect> frame = now ? desktop.frame(*now) : std::nullopt;
        ASSERT_TRUE(frame) << "the dialog has no frame";
        const QPoint titleBar(frame->center().x(), frame->top() + (now->geometry.top() - frame->top()) / 2);
        desktop.click(titleBar);
        ASSERT_TRUE(e2e::waitUntil([&] { return desktop.focusWindow() == dialog.id; }))
            << "a click on its title bar at " << titleBar.x() << "," << titleBar.y()
            << " does not give the dialog the keyboard: " << desktop.keyboardReport();
        desktop.key({how == Close::Return ? QStringLiteral("Return") : QStringLiteral("alt+F4")});
        // The About box opens again with the focus where the player left it, and an arrow key on OK in an earlier
        // row moves it on to the memo, which keeps Return: a player who finds the box still open tabs to OK.
        if (how == Close::Return && !e2e::waitUntil([&] { return !desktop.viewable(dialog.id); }, 2s))
            desktop.key({QStringLiteral("Tab"), QStringLiteral("Return")});
        break;
    }
    case Close::TitleBarButton: {
        const std::optional<QPoint> button = desktop.closeButton(dialog);
        ASSERT_TRUE(button) << "the dialog has no frame";
        desktop.click(*button);
        // A busy Openbox now and then drops a click on a frame's button that comes straight after a right click
        // on a window: it sends the program no close at all (a program that logs every close it is asked for
        // logs none), and a second click closes the dialog. A player clicks again; so does the test, once, and
        // only there.
        if (afterRightClick && desktop.windowManager() == WindowManager::Openbox
            && !e2e::waitUntil([&] { return !desktop.viewable(dialog.id); }, 5s))
            desktop.click(*button);
        break;
    }
    case Close::ByManager: desktop.closeByManager(dialog.id); break;
    }
}

class KeysAfterDialogs : public ::testing::TestWithParam<WindowManager> { };

TEST_P(KeysAfterDialogs, TheNextKeyReachesTheGameHoweverTheDialogEnds)
{
    Desktop desktop(QSize(1024, 768), GetParam());
    Game game(desktop);
    game.launchPastSplash();

    e2e::playRows(game, kRows, [&](const Row& row) {
        const std::optional<e2e::Window> dialog = dialogs::open(game, row.dialog);
        ASSERT_TRUE(dialog) << "the dialog does not open";
        doToMain(game, *dialog, row.before);
        close(game, *dialog, row.close, row.before == Before::RightClickMenuBar);
        dialogs::expectTheNextKeyReachesTheGame(game, row.dialog);
    });
}

INSTANTIATE_TEST_SUITE_P(Desktops, KeysAfterDialogs,
    ::testing::Values(WindowManager::Mutter, WindowManager::KWin, WindowManager::Xfwm, WindowManager::Openbox),
    [](const ::testing::TestParamInfo<WindowManager>& test) { return nameOf(test.param); });

} // namespace
