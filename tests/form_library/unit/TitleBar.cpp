// SPDX-License-Identifier: MIT
// The title bar the program draws itself on Wayland: each set of buttons does what it shows and no more, no click
// resizes the window, and elsewhere the window manager's frame stays, with no bar of the program's own.
#include "vcl/TitleBar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

using vcl::TitleBar;

namespace {

// A fixed-size window, as every form is, that counts the closes asked of it.
class Window : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        event->accept();
    }
};

struct Case {
    const char* name;
    bool close, minimize;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kButtonCases[] = {
    {"Splash", false, false},
    {"Dialog", true, false},
    {"MainWindow", true, true},
};

class Buttons : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        window.setFixedSize(316, 200);
        bar = new TitleBar(&window);
        bar->SetButtons(GetParam().close, GetParam().minimize);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    Window window;
    TitleBar* bar = nullptr;
};

TEST_P(Buttons, EachButtonShownDoesItsOwnAndNoClickResizes)
{
    const Case& row = GetParam();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(bar->geometry(), QRect(0, 0, window.width(), bar->height()));
    const QRect close = bar->ButtonRect(QStyle::SC_TitleBarCloseButton);
    const QRect minimize = bar->ButtonRect(QStyle::SC_TitleBarMinButton);
    EXPECT_EQ(!close.isEmpty(), row.close);
    EXPECT_EQ(!minimize.isEmpty(), row.minimize);
    if (row.close && row.minimize) {
        EXPECT_LT(minimize.right(), close.left()) << "minimise stands left of close";
    }

    // Clicks and double clicks all along the bar, buttons left out, change nothing of the window.
    for (int x = 2; x < bar->width() - 2; x += 4) {
        const QPoint at(x, bar->height() / 2);
        if (close.contains(at) || minimize.contains(at))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
        QTest::mouseDClick(bar, Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(window.closes, 0);
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
    EXPECT_EQ(window.size(), QSize(316, 200));

    // A press on a button taken off it before the release is no click.
    if (row.close) {
        QTest::mousePress(bar, Qt::LeftButton, {}, close.center());
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(4, bar->height() / 2));
        EXPECT_EQ(window.closes, 0);
    }
    if (row.minimize) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, minimize.center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.windowState().testFlag(Qt::WindowMinimized); }));
        EXPECT_EQ(window.closes, 0);
        window.showNormal();
    }
    if (row.close) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, close.center());
        EXPECT_EQ(window.closes, 1);
    }
    EXPECT_FALSE(window.windowState().testFlag(Qt::WindowMaximized));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Buttons, testing::ValuesIn(kButtonCases), [](const auto& test) { return std::string(test.param.name); });

// Buttons are drawn as the style draws them: a bar with them differs from one without where they stand.
TEST(TitleBarLook, ButtonsShowWhereTheyAre)
{
    Window window;
    window.setFixedSize(316, 200);
    auto* bar = new TitleBar(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage bare = bar->grab().toImage();
    bar->SetButtons(true, true);
    const QImage buttons = bar->grab().toImage();
    for (const auto button : {QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarMinButton}) {
        const QRect at = bar->ButtonRect(button);
        EXPECT_NE(bare.copy(at), buttons.copy(at)) << "no button shows at " << at.x();
    }
}

// Where a window manager frames the windows (X11, and the tests' offscreen platform), the program draws no bar.
TEST(TitleBarLook, NoneWhereTheWindowManagerFrames)
{
    ASSERT_FALSE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    Window window;
    EXPECT_EQ(TitleBar::Give(&window), nullptr);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
}

} // namespace
