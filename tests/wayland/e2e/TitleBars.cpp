// SPDX-License-Identifier: MIT
// End to end under weston and under Mutter, each without XWayland, where the program draws its own title bars: a click
// anywhere on each window's title bar moves the window or presses one of the buttons the window has (the splash none,
// the dialogs close, the main window minimise and close), and nothing asks to maximise a window or ends the program but
// the main window's close button. What a click did is read from the program's WAYLAND_DEBUG log.
#include "support/desktop/Game.h"
#include "support/desktop/WaylandLog.h"
#include "wayland/e2e/Clicks.h"
#include "wayland/e2e/Kit.h"

#include <gtest/gtest.h>

#include <optional>

using e2e::Desktop;
using e2e::Game;
using namespace wayland;

namespace {

enum class Compositor { Weston, Mutter };

void PrintTo(Compositor c, std::ostream* out) { *out << (c == Compositor::Weston ? "Weston" : "Mutter"); }

class TitleBars : public ::testing::TestWithParam<Compositor> {
protected:
    // Starts the program on the compositor alone and reads the splash's title bar, and so the height of every title
    // bar.
    void SetUp() override
    {
        if (GetParam() == Compositor::Mutter)
            desktop_.startMutterWayland();
        else
            desktop_.startWayland(false);
        empty_ = settled(desktop_);
        desktop_.startProgram({QStringLiteral("WAYLAND_DEBUG=1")}, true);
        ASSERT_TRUE(e2e::waitUntil([&] { return e2e::holdsKeyboard(log(), QStringLiteral(" ")); }))
            << "the splash window gets no keyboard";
        QRect splash;
        ASSERT_TRUE(e2e::waitUntil([&] {
            const QImage shot = settled(desktop_);
            splash = QRect();
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (!alike(shot.pixel(x, y), empty_.pixel(x, y)))
                        splash |= QRect(x, y, 1, 1);
            return !splash.isEmpty();
        })) << "the splash does not show";
        ASSERT_EQ(splash.width(), kSplashClient.width()) << "the splash stands " << splash.width() << " wide";
        barHeight_ = splash.height() - kSplashClient.height();
        ASSERT_GT(barHeight_, 8) << "the splash has no title bar of the program's own";
        splashBar_ = QRect(splash.topLeft(), QSize(splash.width(), barHeight_));
    }

    void TearDown() override
    {
        EXPECT_FALSE(log().contains(QLatin1String("set_maximized"))) << "the program asked to be maximised";
        EXPECT_FALSE(log().contains(QLatin1String("rotocol error"))) << log().right(2000).toStdString();
    }

    QString log() const { return desktop_.programErrors(); }

    // The main window's title bar: above its menu bar, as wide as its client area.
    QRect mainBar()
    {
        const QRect client = game_.mainWindow().geometry;
        const QImage shot = settled(desktop_);
        const int x = client.left() + 2 * barHeight_;
        int top = client.top() - 1;
        while (top > 0 && !alike(shot.pixel(x, top - 1), empty_.pixel(x, top - 1)))
            --top;
        return QRect(client.left(), top, client.width(), barHeight_);
    }

    // Opens a dialog from a menu by keys and gives its title bar.
    QRect openDialog(const QString& menu, const QString& item, const QString& title)
    {
        // The pointer, which the compositor draws, off the dialog.
        desktop_.movePointer(farCorner(desktop_));
        EXPECT_TRUE(openMenu(desktop_, menu)) << menu.toStdString() << " opens no menu";
        desktop_.key({item});
        std::optional<QPoint> client;
        EXPECT_TRUE(e2e::waitUntil([&] {
            client = e2e::holdsKeyboard(log(), title) ? dialogClient(settled(desktop_), kDialogWidth) : std::nullopt;
            return client.has_value();
        })) << "no "
            << title.toStdString() << " dialog shows";
        return client ? QRect(*client - QPoint(0, barHeight_), QSize(kDialogWidth, barHeight_)) : QRect();
    }

    static constexpr QSize kSplashClient{233, 63};
    static constexpr int kDialogWidth = 316;
    Desktop desktop_;
    Game game_{desktop_};
    QImage empty_;
    int barHeight_ = 0;
    QRect splashBar_;
};

// Every point of every title bar.
using EveryPoint = TitleBars;

TEST_P(EveryPoint, EachWindowOffersOnlyItsButtonsAndNoneMaximises)
{
    const int step = 6;
    const Hit splash = sweep(desktop_, splashBar_, QStringLiteral(" "), splashBar_.left() + step, step);
    EXPECT_EQ(splash.answer, Answer::None) << "a click on the splash's title bar at x " << splash.x << " asked to "
                                           << nameOf(splash.answer) << ": it has no buttons";
    ASSERT_TRUE(desktop_.programRunning());

    game_.closeSplashSeenOnScreen();
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::holdsKeyboard(log(), QStringLiteral("Blobrush")); }));
    const QRect bar = mainBar();
    // A double click on a title bar maximises a window elsewhere.
    const qsizetype before = log().size();
    desktop_.click(QPoint(bar.left() + bar.width() / 3, bar.center().y()), 1, 2);
    EXPECT_TRUE(e2e::waitUntil([&] {
        return answerIn(log().mid(before), e2e::toplevelTitled(log(), QStringLiteral("Blobrush"))) == Answer::Move;
    })) << "a double click on the main window's title bar does not move it";

    for (const auto& [menu, item, title] : {std::tuple{"alt+h", "a", "About Blobrush"}, {"alt+g", "o", "Options"}}) {
        SCOPED_TRACE(title);
        const QRect dialogBar
            = openDialog(QString::fromLatin1(menu), QString::fromLatin1(item), QString::fromLatin1(title));
        ASSERT_FALSE(dialogBar.isEmpty());
        const Hit hit
            = sweep(desktop_, dialogBar, QString::fromLatin1(title), dialogBar.right() - 4 * barHeight_, step);
        EXPECT_EQ(hit.answer, Answer::Close) << "at x " << hit.x - dialogBar.left() << " of the title bar";
        EXPECT_GE(hit.x, dialogBar.right() - barHeight_) << "the dialog's first button from the left is not its close "
                                                            "button at the right end";
        ASSERT_TRUE(desktop_.programRunning());
        ASSERT_TRUE(e2e::waitUntil([&] { return e2e::holdsKeyboard(log(), QStringLiteral("Blobrush")); }))
            << "the main window does not get the keyboard back";
    }

    // Minimise stands left of close; the slot left of it, maximise's elsewhere, moves the window.
    const Hit hit = sweep(desktop_, bar, QStringLiteral("Blobrush"), bar.right() - 4 * barHeight_, step);
    EXPECT_EQ(hit.answer, Answer::Minimize) << "at x " << hit.x - bar.left() << " of the title bar";
    EXPECT_GE(hit.x, bar.right() - 2 * barHeight_) << "something but minimise stands between it and close";
    EXPECT_TRUE(desktop_.programRunning());
}

using MainClose = TitleBars;

TEST_P(MainClose, TheMainWindowsCloseButtonEndsTheProgram)
{
    game_.closeSplashSeenOnScreen();
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::holdsKeyboard(log(), QStringLiteral("Blobrush")); }));
    const QRect bar = mainBar();
    const Hit hit = sweep(desktop_, bar, QStringLiteral("Blobrush"), bar.right() - barHeight_ / 2, 6);
    EXPECT_EQ(hit.answer, Answer::Close);
    ASSERT_TRUE(desktop_.waitForProgramEnd());
    EXPECT_TRUE(desktop_.programEndedNormally());
}

std::string compositorName(const testing::TestParamInfo<Compositor>& info)
{
    return info.param == Compositor::Weston ? "Weston" : "Mutter";
}

INSTANTIATE_TEST_SUITE_P(
    Compositors, EveryPoint, testing::Values(Compositor::Weston, Compositor::Mutter), compositorName);
INSTANTIATE_TEST_SUITE_P(
    Compositors, MainClose, testing::Values(Compositor::Weston, Compositor::Mutter), compositorName);

} // namespace
