// SPDX-License-Identifier: MIT
// End to end on Windows' terms: the program of the Windows zip, unpacked into a folder of its own, played under Wine
// on a private X server with Openbox and real key presses, from the splash to the answer No that ends it.
#include "support/desktop/Game.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

using namespace std::chrono_literals;
using e2e::Desktop;
using e2e::Game;
using e2e::Rgb;

namespace {

// The zip unpacked and a Wine prefix of its own, made afresh: a Windows with nothing installed. Wine's own fonts go
// into the prefix's Fonts folder, where Windows keeps its fonts: Debian's Wine does not find them where it put them.
class WindowsInstall {
public:
    WindowsInstall()
    {
        if (!dir_.isValid())
            throw std::runtime_error("no folder for the Windows program");
        const QString zip = QStringLiteral(BLOBRUSH_WINDOWS_ZIP);
        if (!QFile::exists(zip))
            throw std::runtime_error("no zip at " + zip.toStdString() + ": sh scripts/windows.sh writes it");
        support::RunOptions unpack;
        unpack.workingDirectory = dir_.path();
        check(support::run(QStringLiteral(BLOBRUSH_CMAKE),
                  {QStringLiteral("-E"), QStringLiteral("tar"), QStringLiteral("xf"), zip}, unpack),
            "unpacking the zip");
        const QStringList unpacked = QDir(dir_.path()).entryList({QStringLiteral("blobrush-*")}, QDir::Dirs);
        if (unpacked.size() != 1)
            throw std::runtime_error("the zip does not hold one folder");
        program_ = dir_.filePath(unpacked.front() + QStringLiteral("/blobrush.exe"));

        support::RunOptions boot;
        boot.environment = environment();
        boot.deadline = 120s;
        check(support::run(QStringLiteral("wineboot"), {QStringLiteral("-i")}, boot), "making the Wine prefix");
        // Its Wine server, and the desktop process it started without a display, must be gone before the program
        // starts on the test's X server.
        check(support::run(QStringLiteral("wineserver"), {QStringLiteral("-w")}, boot), "the Wine server's end");
        const QDir fonts(QStringLiteral("/usr/share/wine/fonts"));
        const QString into = dir_.filePath(QStringLiteral("prefix/drive_c/windows/Fonts/"));
        for (const QString& font : fonts.entryList(QDir::Files))
            QFile::copy(fonts.filePath(font), into + font);
    }
    ~WindowsInstall()
    {
        support::RunOptions stop;
        stop.environment = environment();
        support::run(QStringLiteral("wineserver"), {QStringLiteral("-k")}, stop);
    }

    // What the program's launcher needs: the program and the prefix; Wine's messages stay off.
    QStringList programEnvironment() const
    {
        return {QStringLiteral("WINEPREFIX=") + prefix(), QStringLiteral("WINEDEBUG=-all"),
            QStringLiteral("BLOBRUSH_WINDOWS_PROGRAM=") + program_};
    }

private:
    QString prefix() const { return dir_.filePath(QStringLiteral("prefix")); }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WINEPREFIX"), prefix());
        env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        // wineboot needs no display: with none, Wine shows nothing while it sets the prefix up.
        env.remove(QStringLiteral("DISPLAY"));
        return env;
    }
    static void check(const support::Ran& ran, const char* what)
    {
        if (!ran.ended || ran.code != 0)
            throw std::runtime_error(std::string(what) + " failed: " + QString(ran.errors + ran.output).toStdString());
    }

    QTemporaryDir dir_;
    QString program_;
};

// Player 1's ball once the Options dialog has made it yellow.
bool isYellow(Rgb c) { return c.r > 60 && c.g > 60 && std::abs(c.r - c.g) < 40 && c.b + 40 < std::min(c.r, c.g); }

// Waits until Player 1's ball has gone at least `far` pixels along `step` from where it was.
bool player1Goes(Game& game, QPoint step, int far)
{
    const std::optional<QPoint> from = game.player1();
    if (!from)
        return false;
    return e2e::waitUntil(
        [&] {
            const std::optional<QPoint> now = game.player1();
            return now && QPoint::dotProduct(*now - *from, step) >= far;
        },
        5s);
}

TEST(Windows, ZipsProgramPlaysUnderWineFromSplashToNo)
{
    const WindowsInstall install;
    Desktop desktop(QSize(1024, 768), e2e::WindowManager::Openbox);
    Game game(desktop);
    game.launch(install.programEnvironment());
    // Enter closes the splash; the main window shows the start position, paused.
    game.closeSplash();
    EXPECT_TRUE(game.fieldStill()) << "the game does not start paused";

    ASSERT_TRUE(game.startPlaying()) << "p does not start the game";
    desktop.key({QStringLiteral("Right")});
    EXPECT_TRUE(player1Goes(game, QPoint(1, 0), 20)) << "the right arrow does not steer Player 1 right";
    desktop.key({QStringLiteral("Down")});
    EXPECT_TRUE(player1Goes(game, QPoint(0, 1), 20)) << "the down arrow does not steer Player 1 down";

    // Opening the Game menu pauses the game. Player 1's colour box has the focus and no item chosen: three steps
    // down the list are Blue, Red, Yellow; five Tabs reach the size box, whose first item is "Small".
    game.choose(QStringLiteral("alt+g"), QStringLiteral("o"));
    ASSERT_TRUE(desktop.waitForWindow(QStringLiteral("^Options$"))) << "Game > Options shows no Options dialog";
    desktop.key({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Tab"),
                    QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                    QStringLiteral("Down"), QStringLiteral("Return")},
        100);
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.windows(QStringLiteral("^Options$")).empty(); }))
        << "Enter does not close the Options dialog";
    QImage shot;
    ASSERT_TRUE(e2e::waitUntil([&] {
        game.refreshMainWindow();
        shot = desktop.screenshot();
        return game.measuredField(shot) == Game::kSmallField;
    })) << "the field does not become small";
    EXPECT_TRUE(game.ballAt(shot, isYellow)) << "Player 1's ball is not yellow";
    EXPECT_FALSE(game.ballAt(shot, e2e::isBluish)) << "a blue ball is left on the field";

    // A match to 100 points on the small field ends in the "Confirm" box; Enter answers Yes, its default.
    const auto playToTheEnd = [&] {
        if (!game.startPlaying())
            throw std::runtime_error("p does not start the game");
        const std::optional<e2e::Window> box = desktop.waitForWindow(QStringLiteral("^Confirm$"), e2e::kWholeMatch);
        if (!box)
            throw std::runtime_error("no \"Confirm\" box at the end of the match");
        if (!e2e::waitUntil([&] { return desktop.focusWindow() == box->id; }))
            throw std::runtime_error("the \"Confirm\" box does not get the keyboard: " + desktop.keyboardReport());
    };
    playToTheEnd();
    desktop.key({QStringLiteral("Return")});
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.windows(QStringLiteral("^Confirm$")).empty(); }))
        << "Enter does not close the box";
    ASSERT_TRUE(desktop.programRunning()) << "Yes ended the program";
    const QPoint reset(Game::kPlayer1Start.x(), Game::kSmallRow);
    EXPECT_TRUE(e2e::waitUntil([&] { return game.ballAt(desktop.screenshot(), isYellow) == reset; }))
        << "the board is not reset";
    EXPECT_TRUE(game.waitUntilStill(e2e::kPatience, 1000ms)) << "the game goes on after Yes instead of waiting for p";

    // Tab takes the keyboard from Yes to No, and the space bar presses it: the program ends, with code 0.
    playToTheEnd();
    desktop.key({QStringLiteral("Tab"), QStringLiteral("space")}, 100);
    ASSERT_TRUE(desktop.waitForProgramEnd()) << "No does not end the program";
    EXPECT_TRUE(desktop.programEndedNormally()) << "the program did not end with code 0";
}

} // namespace
