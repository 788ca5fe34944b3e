// SPDX-License-Identifier: MIT
// End to end under the window managers of GNOME, KDE and Xfce, each with its desktop named in XDG_CURRENT_DESKTOP:
// a real match played to its end brings up the "Confirm" box, centred, belonging to the main window and above it,
// with Yes on the left and No on the right whatever button order the desktop prefers.
#include "support/desktop/Game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;
using e2e::MotifHints;
using e2e::Rgb;
using e2e::WindowManager;

namespace {

struct Session {
    WindowManager wm;
    const char* desktop; // XDG_CURRENT_DESKTOP, which chooses Qt's button layout
};

void PrintTo(const Session& s, std::ostream* out) { *out << nameOf(s.wm) << " on " << s.desktop; }

bool differs(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30; }

// The box's buttons, left to right: the lowest band of the box's client area that holds anything besides its
// background, cut into pieces where the background shows through from top to bottom.
std::vector<QRect> buttonsIn(const QImage& shot, QRect box)
{
    box &= shot.rect();
    const Rgb background = e2e::rgbAt(shot, box.bottomLeft() + QPoint(2, -2));
    auto inkInRow = [&](int y) {
        for (int x = box.left() + 2; x <= box.right() - 2; ++x)
            if (differs(e2e::rgbAt(shot, QPoint(x, y)), background))
                return true;
        return false;
    };
    int bottom = box.bottom() - 2;
    while (bottom > box.top() && !inkInRow(bottom))
        --bottom;
    int top = bottom;
    while (top > box.top() && inkInRow(top - 1))
        --top;
    std::vector<QRect> buttons;
    int first = -1;
    for (int x = box.left() + 2; x <= box.right() - 1; ++x) {
        bool ink = false;
        for (int y = top; y <= bottom && x <= box.right() - 2; ++y)
            ink = ink || differs(e2e::rgbAt(shot, QPoint(x, y)), background);
        if (ink && first < 0)
            first = x;
        if (!ink && first >= 0) {
            // Lone marks narrower than a button (a focus frame's corner, an icon's edge) are not buttons.
            if (x - first >= 30)
                buttons.emplace_back(QPoint(first, top), QPoint(x - 1, bottom));
            first = -1;
        }
    }
    return buttons;
}

class ConfirmBox : public ::testing::TestWithParam<Session> {
protected:
    // Plays until a score reaches 100 and gives the "Confirm" box.
    e2e::Window playToTheEnd(Game& game)
    {
        Desktop& desktop = game.desktop();
        // Keys go to the window under the pointer where no manager gives the focus; the field takes no clicks.
        desktop.click(game.onScreen(QPoint(100, 100)));
        if (!game.startPlaying())
            throw std::runtime_error("p does not start the game");
        const std::optional<e2e::Window> box = desktop.waitForWindow(QStringLiteral("^Confirm$"), e2e::kWholeMatch);
        if (!box && !desktop.programRunning())
            throw std::runtime_error("the program ended during the match");
        if (!box)
            throw std::runtime_error("no \"Confirm\" box at the end of the match");
        return *box;
    }

    // The box's two buttons on the screen, read from the box's own pixels once it stands where the program puts it,
    // centred (it moves there after the window manager has framed it), and looks the same twice running: a box read
    // whole. Its own pixels, not the screen's: on a busy machine a compositing manager can show a window's old pixels
    // for seconds after its program has drawn it, and clicks go by where the window stands, not by what shows.
    std::vector<QRect> buttons(Desktop& desktop, const e2e::Window& box)
    {
        desktop.frameOffCentre(box.id);
        std::vector<QRect> found;
        QImage last;
        e2e::waitUntil([&] {
            const std::optional<e2e::Window> before = desktop.window(box.id);
            const QImage drawn = desktop.screenshot(box.id);
            const std::optional<e2e::Window> after = desktop.window(box.id);
            const bool still = before && after && before->geometry == after->geometry
                && drawn.size() == after->geometry.size() && drawn == last;
            last = drawn;
            found.clear();
            if (still)
                for (const QRect& button : buttonsIn(drawn, drawn.rect()))
                    found.push_back(button.translated(after->geometry.topLeft()));
            return found.size() == 2;
        });
        return found;
    }
};

TEST_P(ConfirmBox, IsCentredAboveTheMainWindowWithYesLeftOfNo)
{
    const Session session = GetParam();
    Desktop desktop(QSize(1024, 768), session.wm);
    Game game(desktop);
    game.launchPastSplash({QStringLiteral("XDG_CURRENT_DESKTOP=") + QLatin1String(session.desktop)});

    // The small field: fewer pixels to cross, so the balls meet the Scout more often.
    game.chooseSmallField();

    const e2e::Window box = playToTheEnd(game);
    const unsigned long main = game.mainWindow().id;

    EXPECT_EQ(desktop.transientFor(box.id), main) << std::hex << "WM_TRANSIENT_FOR names 0x"
                                                  << desktop.transientFor(box.id) << ", not the main window 0x" << main;
    const std::optional<MotifHints> hints = desktop.motifHints(box.id);
    EXPECT_TRUE(!hints || hints->effectiveFunctions() & MotifHints::FunctionClose)
        << "the box asks for no close button";
    desktop.expectFrameCentred(box.id, "\"Confirm\" box");

    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.stackedAbove(box.id, main); }))
        << "the box does not open above the main window";
    const std::optional<QPoint> onMain = game.uncoveredPointOfMain();
    ASSERT_TRUE(onMain) << "the box covers every corner of the main window";
    desktop.click(*onMain);
    EXPECT_FALSE(e2e::waitUntil([&] { return !desktop.stackedAbove(box.id, main); }, 3s))
        << "a click on the main window brought it above the box";

    // The left button answers Yes: the board is reset and the game waits for p.
    std::vector<QRect> pair = buttons(desktop, box);
    ASSERT_EQ(pair.size(), 2u) << "the box should show two buttons side by side";
    desktop.click(pair.front().center());
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.windows(QStringLiteral("^Confirm$")).empty(); }))
        << "a click on the left button does not close the box";
    ASSERT_TRUE(desktop.programRunning()) << "the left button answered No: the program ended";
    const QPoint reset(Game::kPlayer1Start.x(), Game::kSmallRow);
    std::optional<QPoint> place;
    e2e::waitUntil([&] {
        place = game.player1OnSmallField();
        return place == reset;
    });
    EXPECT_EQ(place, reset) << "the board is not reset";
    // The field must come to rest and then hold still for a second: the screen may still be settling from the
    // box's close, but a game that goes on never holds still that long.
    EXPECT_TRUE(game.waitUntilStill(e2e::kPatience, 1000ms)) << "the game goes on after Yes instead of waiting for p";

    // The right button answers No: the program ends, and normally.
    const e2e::Window again = playToTheEnd(game);
    pair = buttons(desktop, again);
    ASSERT_EQ(pair.size(), 2u) << "the second box should show two buttons side by side";
    desktop.click(pair.back().center());
    const QRect box2 = again.geometry;
    ASSERT_TRUE(desktop.waitForProgramEnd())
        << "the right button, read at " << pair.back().x() << "," << pair.back().y() << " " << pair.back().width()
        << "x" << pair.back().height() << " in the box at " << box2.x() << "," << box2.y() << " " << box2.width() << "x"
        << box2.height() << ", does not end the program";
    EXPECT_TRUE(desktop.programEndedNormally());
}

INSTANTIATE_TEST_SUITE_P(Desktops, ConfirmBox,
    ::testing::Values(Session{WindowManager::Mutter, "GNOME"}, Session{WindowManager::KWin, "KDE"},
        Session{WindowManager::Xfwm, "XFCE"}),
    [](const ::testing::TestParamInfo<Session>& test) { return nameOf(test.param.wm) + "_" + test.param.desktop; });

} // namespace
