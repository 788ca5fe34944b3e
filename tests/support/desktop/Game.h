// SPDX-License-Identifier: MIT
// The game as the players see it on the test desktop: pixels read from screenshots, and the game launched past its
// splash, its menus, its balls and its field.
#pragma once

#include "support/desktop/Desktop.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <compare>
#include <functional>
#include <optional>
#include <ostream>
#include <type_traits>
#include <vector>

namespace e2e {

// A pixel's colour, compared exactly: the server runs at 24 bits, so what the program painted reads back unchanged.
struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend auto operator<=>(const Rgb&, const Rgb&) = default;
};
void PrintTo(const Rgb& c, std::ostream* out);
Rgb rgbAt(const QImage& shot, QPoint at);
// Whether two screenshots agree everywhere inside `area` except inside the `excluded` rectangles.
bool sameInside(const QImage& a, const QImage& b, QRect area, const std::vector<QRect>& excluded = {});

bool isBluish(Rgb c);
bool isReddish(Rgb c);

// The game as the players see it: its windows on the desktop and the play field inside the main window.
// Places are given as the program lays them out (unscaled); the screen is read in device pixels.
class Game {
public:
    static constexpr int kClientWidth = 704;
    static constexpr int kClientHeight = 501;
    static constexpr QSize kField{569, 485};
    // The field's inner area starts inside its 2-pixel border, at (10, 10) of the client area.
    static constexpr QPoint kInner{10, 10};
    static constexpr QPoint kPlayer1Start{16, 416};
    static constexpr QPoint kPlayer2Start{64, 416};
    static constexpr QPoint kScoutStart{64, 16};
    // The small field of the Options dialog, and the row it puts both players' balls on.
    static constexpr QSize kSmallField{193, 277};
    static constexpr int kSmallRow = 208;

    explicit Game(Desktop& desktop, int scale = 1);

    // Starts the program and waits for its first window, the splash. `environment` as for Desktop::startProgram.
    Window launch(const QStringList& environment = {});
    // Presses Enter on the splash and waits until the main window shows the start position.
    void closeSplash();
    // The same for a program whose windows this server cannot list (a client of a Wayland compositor, or of its
    // XWayland): finds the main window by its client area, the screen's one block of the window's green, showing
    // Player 1's ball at its start place. Places are then counted from that block: menuBarHeight() is 0.
    void closeSplashSeenOnScreen();
    void launchPastSplash(const QStringList& environment = {});
    // Opens a menu by its key ("alt+g"), waits for it to drop down and chooses an item by its access key.
    void choose(const QString& menu, const QString& item);
    // Chooses "Small" in the Options dialog by keys, closes it with Enter and waits for the small field.
    void chooseSmallField();
    // Player 1's place on the small field, the screen beyond it and the program's other windows left out (a
    // desktop's background may be blue).
    std::optional<QPoint> player1OnSmallField();
    // A point of the main window's client area, below its menu bar, that no other window of the program covers.
    std::optional<QPoint> uncoveredPointOfMain();
    // Presses p and waits until the field moves; false if it never does.
    bool startPlaying();
    // Presses p and waits until the field holds still; false if it never does.
    bool stopPlaying();

    Desktop& desktop() { return desktop_; }
    int scale() const { return scale_; }
    const Window& mainWindow() const { return main_; }
    // Re-reads the main window's place and size (the field-size option changes them).
    Window refreshMainWindow();
    // The main window as the program has drawn it, at its place on an image of the screen: a compositing window
    // manager may show it on the screen itself only later.
    QImage drawnMainWindow();
    int menuBarHeight() const { return menuBar_; }

    QPoint onScreen(QPoint client) const;
    QPoint innerOnScreen(QPoint inner) const;
    // The field's inner area at its start size, on the screen.
    QRect fieldOnScreen() const;
    // The main window below its menu bar, on the screen: the field and the panel with the scores.
    QRect playArea() const { return main_.geometry.adjusted(0, menuBar_, 0, 0); }
    Rgb innerPixel(const QImage& shot, QPoint inner) const;

    // Other windows of the program on the screen (menus, dialogs), to be left out of field comparisons.
    std::vector<QRect> windowsOverMain();
    // The place of the ball whose pixels satisfy `hue`, if its whole 32 x 32 box shows in one piece.
    std::optional<QPoint> ballAt(const QImage& shot, bool (*hue)(Rgb), const std::vector<QRect>& excluded = {}) const;
    // Reads Player 1's place, taking screenshots until one shows the ball whole.
    std::optional<QPoint> player1();
    // Where both players' balls stand in the main window's own pixels, once both show whole beside the program's
    // other windows over it. Mutter composites the screen, and on a busy machine it was seen to show most of the main
    // window black for ten seconds and more after a menu closed, while the window itself held the whole field: what
    // the program drew is read, not how late the compositor shows it.
    struct Balls {
        QPoint player1, player2;
    };
    std::optional<Balls> ballsDrawn();

    // The field shows no change over at least `span`.
    bool fieldStill(std::chrono::milliseconds span = std::chrono::milliseconds(1500));
    // Waits for the field to show no change over `span`, for a screen that may still be settling from a window's
    // close: a running game never holds still that long.
    bool waitUntilStill(std::chrono::milliseconds deadline = kPatience,
        std::chrono::milliseconds span = std::chrono::milliseconds(600));
    bool waitUntilMoving(std::chrono::milliseconds deadline = kPatience);

    // The field's outer size, measured from its top-left corner to where the window's green begins again.
    QSize measuredField(const QImage& shot) const;
    // Centres of the menu bar's captions, left to right ("Game", "Help").
    std::vector<QPoint> menuCaptions(const QImage& shot) const;

private:
    // Waits until the splash that launch() found has the keyboard, under a window manager.
    void awaitSplashKeyboard();

    Desktop& desktop_;
    int scale_;
    unsigned long splash_ = 0;
    Window main_;
    int menuBar_ = 0;
};

// Plays the rows of a table one after another on one run of the program, each under its name. A row that fails
// leaves the program in a state of its own: the next row starts it afresh, past its splash, and `restarted` runs
// then.
template <class Row, std::size_t N>
void playRows(Game& game, const Row (&rows)[N], const std::type_identity_t<std::function<void(const Row&)>>& play,
    const std::function<void()>& restarted = {})
{
    const auto failures
        = [] { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int failedBefore = failures();
        play(row);
        if (failures() != failedBefore) {
            game.launchPastSplash();
            if (restarted)
                restarted();
        }
    }
}

} // namespace e2e
