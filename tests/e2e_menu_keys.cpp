// SPDX-License-Identifier: MIT
// End to end under each window manager, with real key presses: an open menu keeps every key it is given, however
// it was opened and whether the game behind it is paused or running; Alt with a letter is a menu key on the main
// window, Alt with an arrow still steers; and the About box's memo keeps Return.
#include "support/Game.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;
using e2e::WindowManager;

namespace {

enum class Menu { Game, Help };
enum class Opening { AltLetter, Click };
void PrintTo(Menu menu, std::ostream* out) { *out << (menu == Menu::Game ? "Game" : "Help"); }

struct Row {
    const char* name;
    Opening opening;
    bool running;
};

// The Game menu pauses a running game as it opens; the Help menu leaves it running.
const Row kRows[] = {
    {"ByAltLetterPaused", Opening::AltLetter, false},
    {"ByAltLetterRunning", Opening::AltLetter, true},
    {"ByClickPaused", Opening::Click, false},
    {"ByClickRunning", Opening::Click, true},
};

// The game's letters, and one that no menu uses.
const QStringList kTyped{QStringLiteral("p"), QStringLiteral("r"), QStringLiteral("f"), QStringLiteral("d"),
    QStringLiteral("g"), QStringLiteral("q")};

// Where both balls stand in the main window's own pixels, once both show whole beside the windows over it.
std::optional<std::pair<QPoint, QPoint>> balls(Game& game)
{
    std::optional<std::pair<QPoint, QPoint>> places;
    e2e::waitUntil([&] {
        const std::vector<QRect> over = game.windowsOverMain();
        const QImage drawn = game.drawnMainWindow();
        const auto one = game.ballAt(drawn, e2e::isBluish, over);
        const auto two = game.ballAt(drawn, e2e::isReddish, over);
        if (one && two)
            places = std::pair(*one, *two);
        return places.has_value();
    });
    return places;
}

// Below the menu bar, the field and the panel with the scores, on the screen.
QRect playArea(Game& game)
{
    const e2e::Window& main = game.mainWindow();
    return main.geometry.adjusted(0, game.menuBarHeight(), 0, 0);
}

// The menu bar's captions, read from the main window's own pixels before the pointer has lit one of them, where the
// window stands once its frame is centred: a busy Mutter was seen to show the bar black on the screen for a while,
// and a window still on its way to the centre took a click meant for a caption on its title bar.
std::vector<QPoint> captionsOf(Game& game)
{
    EXPECT_TRUE(game.desktop().frameOffCentre(game.mainWindow().id)) << "the main window is never framed";
    game.refreshMainWindow();
    std::vector<QPoint> captions;
    EXPECT_TRUE(e2e::waitUntil([&] {
        captions = game.menuCaptions(game.drawnMainWindow());
        return captions.size() == 2;
    })) << "the menu bar should show Game and Help";
    return captions;
}

void open(Game& game, const std::vector<QPoint>& captions, Menu menu, Opening opening)
{
    if (opening == Opening::AltLetter) {
        game.desktop().key({menu == Menu::Game ? QStringLiteral("alt+g") : QStringLiteral("alt+h")});
    } else {
        ASSERT_EQ(captions.size(), 2u);
        const QPoint caption = captions[menu == Menu::Game ? 0 : 1];
        game.desktop().click(caption);
    }
    ASSERT_TRUE(e2e::waitUntil([&] { return !game.windowsOverMain().empty(); })) << "no menu drops down";
}

// p starts the game and p stops it again; the game is left paused.
void expectPStartsAndStops(Game& game)
{
    EXPECT_TRUE(game.startPlaying()) << "p does not start the game";
    game.desktop().key({QStringLiteral("p")});
    EXPECT_TRUE(game.waitUntilStill()) << "p does not stop the game";
}

class MenuKeys : public ::testing::TestWithParam<std::tuple<WindowManager, Menu>> { };

TEST_P(MenuKeys, AnOpenMenuKeepsTheGamesKeys)
{
    const auto [wm, menu] = GetParam();
    Desktop desktop(QSize(1024, 768), wm);
    Game game(desktop);
    game.launchPastSplash();
    std::vector<QPoint> captions = captionsOf(game);
    const auto play = [&](const Row& row) {
        if (row.running)
            ASSERT_TRUE(game.startPlaying()) << "p does not start the game";
        ASSERT_NO_FATAL_FAILURE(open(game, captions, menu, row.opening));
        const bool running = row.running && menu == Menu::Help;
        if (running) {
            // Both balls run up and down their own columns until a key turns them.
            const auto before = balls(game);
            ASSERT_TRUE(before) << "both balls should show whole beside the menu";
            desktop.key(kTyped, 80);
            ASSERT_FALSE(game.windowsOverMain().empty()) << "a typed letter closed the menu";
            EXPECT_TRUE(game.waitUntilMoving()) << "a key typed into the menu paused the game";
            const auto after = balls(game);
            ASSERT_TRUE(after) << "both balls should show whole beside the menu";
            EXPECT_EQ(after->first.x(), before->first.x()) << "Player 1 turned";
            EXPECT_EQ(after->second.x(), before->second.x()) << "a letter typed into the menu steered Player 2";
        } else {
            ASSERT_TRUE(game.waitUntilStill()) << "the game runs with the menu open";
            const std::vector<QRect> over = game.windowsOverMain();
            const QImage before = game.drawnMainWindow();
            desktop.key(kTyped, 80);
            ASSERT_FALSE(game.windowsOverMain().empty()) << "a typed letter closed the menu";
            EXPECT_TRUE(game.fieldStill()) << "a key typed into the menu started the game";
            EXPECT_TRUE(e2e::sameInside(before, game.drawnMainWindow(), playArea(game), over))
                << "the field or the scores changed while the menu was open";
        }
        desktop.key({QStringLiteral("Escape")});
        ASSERT_TRUE(e2e::waitUntil([&] { return game.windowsOverMain().empty(); })) << "Escape leaves it open";
        if (running) {
            desktop.key({QStringLiteral("p")});
            ASSERT_TRUE(game.waitUntilStill()) << "p does not stop the game after the menu";
        }
        expectPStartsAndStops(game);
    };
    e2e::playRows(game, kRows, play, [&] { captions = captionsOf(game); });
}

INSTANTIATE_TEST_SUITE_P(UnderEachWindowManager, MenuKeys,
    ::testing::Combine(
        ::testing::Values(WindowManager::Mutter, WindowManager::KWin, WindowManager::Xfwm, WindowManager::Openbox),
        ::testing::Values(Menu::Game, Menu::Help)),
    [](const ::testing::TestParamInfo<std::tuple<WindowManager, Menu>>& test) {
        return e2e::nameOf(std::get<0>(test.param)) + (std::get<1>(test.param) == Menu::Game ? "Game" : "Help");
    });

class MainWindowKeys : public ::testing::TestWithParam<WindowManager> { };

// Alt with a letter is a menu key: Alt+p neither starts the game nor opens a menu, and Alt+d does not steer; Alt
// with an arrow steers as the arrow does. The About box's memo keeps Return, and OK takes it.
TEST_P(MainWindowKeys, AltLettersTypeNothingAltArrowsSteerAndTheMemoKeepsReturn)
{
    Desktop desktop(QSize(1024, 768), GetParam());
    Game game(desktop);
    game.launchPastSplash();

    // The screen settles first: a compositing manager may still be drawing the window in.
    ASSERT_TRUE(game.waitUntilStill()) << "the game runs after the splash";
    desktop.key({QStringLiteral("alt+p")});
    EXPECT_TRUE(game.fieldStill()) << "Alt+p started the game";
    EXPECT_TRUE(game.windowsOverMain().empty()) << "Alt+p opened a menu";

    // Both balls head up at the start; Alt+Left turns Player 1 left (and the wall soon turns it right), Alt+d leaves
    // Player 2 going up and down its column.
    const auto start = balls(game);
    ASSERT_TRUE(start) << "both balls should show whole";
    desktop.key({QStringLiteral("alt+Left"), QStringLiteral("alt+d")}, 80);
    ASSERT_TRUE(game.startPlaying()) << "p does not start the game";
    desktop.key({QStringLiteral("p")});
    ASSERT_TRUE(game.waitUntilStill()) << "p does not stop the game";
    const auto moved = balls(game);
    ASSERT_TRUE(moved) << "both balls should show whole";
    // Turned sideways, Player 1 keeps its row whichever wall it met; Player 2 keeps its column.
    EXPECT_EQ(moved->first.y(), start->first.y()) << "Alt+Left did not turn Player 1";
    EXPECT_NE(moved->first.x(), start->first.x()) << "Alt+Left did not turn Player 1";
    EXPECT_EQ(moved->second.x(), start->second.x()) << "Alt+d steered Player 2";

    // Help, About: OK holds the focus; Tab goes on to the memo.
    desktop.key({QStringLiteral("alt+h"), QStringLiteral("a")}, 150);
    const std::optional<e2e::Window> about = desktop.waitForWindow(QStringLiteral("^About Blobrush$"));
    ASSERT_TRUE(about) << "the About box does not open";
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.focusWindow() == about->id; }))
        << "the About box does not get the keyboard: " << desktop.keyboardReport();
    desktop.key({QStringLiteral("Tab"), QStringLiteral("Return")}, 80);
    EXPECT_FALSE(e2e::waitUntil([&] { return desktop.windows(QStringLiteral("^About Blobrush$")).empty(); }, 1500ms))
        << "Return in the memo closed the About box";
    desktop.key({QStringLiteral("Tab"), QStringLiteral("Return")}, 80);
    EXPECT_TRUE(e2e::waitUntil([&] { return desktop.windows(QStringLiteral("^About Blobrush$")).empty(); }))
        << "Return on OK does not close the About box";
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.focusWindow() == game.mainWindow().id; }))
        << "the keyboard does not come back to the main window: " << desktop.keyboardReport();
    expectPStartsAndStops(game);
}

// In the Options dialog the keys its controls do not use stay there: in a dropped-down list, on the check box and
// on OK the game's letters neither start the game nor close the dialog, and no colour changes; Return on OK closes
// it, and p plays again.
TEST_P(MainWindowKeys, KeysTheOptionsControlsDoNotUseStayInTheDialog)
{
    Desktop desktop(QSize(1024, 768), GetParam());
    Game game(desktop);
    game.launchPastSplash();
    ASSERT_TRUE(game.waitUntilStill()) << "the game runs after the splash";
    const QImage before = game.drawnMainWindow();

    desktop.key({QStringLiteral("alt+g"), QStringLiteral("o")}, 150);
    const std::optional<e2e::Window> options = desktop.waitForWindow(QStringLiteral("^Options$"));
    ASSERT_TRUE(options) << "the Options dialog does not open";
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.focusWindow() == options->id; }))
        << "the Options dialog does not get the keyboard: " << desktop.keyboardReport();
    const auto open = [&] { return !desktop.windows(QStringLiteral("^Options$")).empty(); };
    // The first list dropped down, the game's letters in it, and Escape folds it up unchanged; then Tab six times
    // to the check box and once more to OK, with the letters on each.
    desktop.key({QStringLiteral("alt+Down"), QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("Escape")}, 120);
    desktop.key({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                    QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("p"), QStringLiteral("r"),
                    QStringLiteral("Tab"), QStringLiteral("p"), QStringLiteral("d")},
        80);
    EXPECT_TRUE(open()) << "a key the controls do not use closed the dialog";
    EXPECT_TRUE(game.fieldStill()) << "a key typed into the Options dialog started the game";
    desktop.key({QStringLiteral("Return")});
    ASSERT_TRUE(e2e::waitUntil([&] { return !open(); })) << "Return on OK does not close the dialog";
    ASSERT_TRUE(game.waitUntilStill()) << "the game runs after Options";
    EXPECT_TRUE(e2e::sameInside(before, game.drawnMainWindow(), playArea(game)))
        << "the field or the scores changed through keys in the Options dialog";
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.focusWindow() == game.mainWindow().id; }))
        << "the keyboard does not come back to the main window: " << desktop.keyboardReport();
    expectPStartsAndStops(game);
}

INSTANTIATE_TEST_SUITE_P(UnderEachWindowManager, MainWindowKeys,
    ::testing::Values(WindowManager::Mutter, WindowManager::KWin, WindowManager::Xfwm, WindowManager::Openbox),
    [](const ::testing::TestParamInfo<WindowManager>& test) { return e2e::nameOf(test.param); });

} // namespace
