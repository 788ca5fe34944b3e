// SPDX-License-Identifier: MIT
// End to end under weston and under Mutter, each without XWayland, where the program draws its own title bars: a click
// anywhere on each window's title bar moves the window or presses one of the buttons the window has (the splash none,
// the dialogs close, the main window minimise and close), and nothing asks to maximise a window or ends the program but
// the main window's close button. What a click did is read from the program's WAYLAND_DEBUG log.
#include "support/desktop/Game.h"
#include "support/desktop/WaylandLog.h"
#include "wayland/e2e/Kit.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <optional>

using e2e::Desktop;
using e2e::Game;
using namespace wayland;

namespace {

constexpr e2e::Rgb kGreen{0, 128, 0};
const QRegularExpression kPointerEnters(QStringLiteral("wl_pointer@\\d+\\.enter\\("));
// A press of the first button, then a new picture of a window.
const QRegularExpression kCommitAfterPress(
    QStringLiteral("wl_pointer@\\d+\\.button\\(\\d+, \\d+, 272, 1\\)[\\s\\S]*wl_surface@\\d+\\.commit\\("));

// A point of the screen that no window of the program covers.
QPoint farCorner(Desktop& desktop)
{
    return QPoint(desktop.screenSize().width() - 1, desktop.screenSize().height() - 1);
}

// What the program asked of the compositor for a window after a click.
enum class Answer { None, Move, Minimize, Close, Maximize };

const char* nameOf(Answer a)
{
    switch (a) {
    case Answer::None: return "nothing";
    case Answer::Move: return "move";
    case Answer::Minimize: return "minimise";
    case Answer::Close: return "close";
    case Answer::Maximize: return "maximise";
    }
    return "?";
}

Answer answerIn(const QString& log, const QString& toplevel)
{
    const auto asked
        = [&](const char* request) { return log.contains(toplevel + QLatin1Char('.') + QLatin1String(request)); };
    if (asked("set_maximized("))
        return Answer::Maximize;
    if (asked("destroy("))
        return Answer::Close;
    if (asked("set_minimized("))
        return Answer::Minimize;
    if (asked("move("))
        return Answer::Move;
    return Answer::None;
}

struct Hit {
    Answer answer = Answer::None;
    int x = 0;
};

// Clicks along the middle of the title bar `bar` of the window titled `title`, from `fromX` to the bar's right end,
// `step` pixels apart, until a click does something other than move the
// window; nothing when every click moved it. Each click must do something: a press on the bar either moves the
// window or presses a button.
Hit sweep(Desktop& desktop, const QRect& bar, const QString& title, int fromX, int step)
{
    const QString toplevel = e2e::toplevelTitled(desktop.programErrors(), title);
    EXPECT_FALSE(toplevel.isEmpty()) << "no toplevel is titled \"" << title.toStdString() << '"';
    for (int x = fromX; x < bar.right(); x += step) {
        const QPoint at(x, bar.center().y());
        // Nested Mutter tells a client where the pointer enters its window, but not where it moves inside it: a click
        // there would reach the window where the pointer came in. So the pointer leaves the program's windows, for
        // the screen's far corner, and comes in again where the click goes; the click waits until the window has
        // seen it come.
        desktop.movePointer(farCorner(desktop));
        qsizetype from = desktop.programErrors().size();
        desktop.movePointer(at);
        EXPECT_TRUE(e2e::waitUntil([&] { return desktop.programErrors().indexOf(kPointerEnters, from) >= 0; }))
            << "the pointer coming to x " << x - bar.left() << " of the title bar does not reach the program";
        // Held until the window has answered the press, as a player's finger holds it: a press on the bar asks for
        // a move at once, one on a button draws it pressed.
        from = desktop.programErrors().size();
        desktop.holdButton(true);
        EXPECT_TRUE(e2e::waitUntil([&] {
            const QString since = desktop.programErrors().mid(from);
            return since.contains(QLatin1String(".move(")) || kCommitAfterPress.match(since).hasMatch();
        })) << "the window does not answer a press at x "
            << x - bar.left() << " of its title bar";
        desktop.holdButton(false);
        Answer answer = Answer::None;
        e2e::waitUntil([&] {
            answer = answerIn(desktop.programErrors().mid(from), toplevel);
            return answer != Answer::None || !desktop.programRunning();
        });
        if (answer == Answer::None)
            ADD_FAILURE() << "a click at x " << x - bar.left() << " of the title bar of \"" << title.toStdString()
                          << "\" did nothing";
        if (answer != Answer::Move)
            return {answer, x};
    }
    return {Answer::None, bar.right()};
}

// The client area of a dialog `width` wide on a green face: the first row with a run of exactly that many green
// pixels below a row that is not green there.
std::optional<QPoint> dialogClient(const QImage& shot, int width)
{
    for (int y = 1; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x <= shot.width(); ++x) {
            if (x < shot.width() && e2e::rgbAt(shot, QPoint(x, y)) == kGreen) {
                ++run;
                continue;
            }
            const int left = x - run;
            if (run == width && e2e::rgbAt(shot, QPoint(left + width / 2, y - 1)) != kGreen)
                return QPoint(left, y);
            run = 0;
        }
    }
    return std::nullopt;
}

enum class Compositor { Weston, Mutter };

void PrintTo(Compositor c, std::ostream* out) { *out << (c == Compositor::Weston ? "Weston" : "Mutter"); }

// Whether two pixels show the same thing: Mutter dithers its background anew at every frame, by a step or two.
bool alike(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8
        && std::abs(qBlue(a) - qBlue(b)) <= 8;
}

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
