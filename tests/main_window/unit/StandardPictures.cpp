// SPDX-License-Identifier: MIT
// The program's style: the desktop style's own standard pictures, read from their files
// only when first shown, so that making and showing the windows loads no image reader.
#include "main_window/unit/Kit.h"
#include "support/unit/Libraries.h"

#include <QMenuBar>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <memory>

using namespace main_window;

namespace {

// Whether one of Qt's image readers is loaded into this process.
bool ImageReaderLoaded() { return support::LibraryLoadedFrom(QStringLiteral("imageformats")); }

QImage Picture(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

// The program made afresh, knowing whether an image reader was loaded before.
class Style : public ProgramTest {
protected:
    void SetUp() override
    {
        loadedBefore_ = ImageReaderLoaded();
        ProgramTest::SetUp();
    }
    bool loadedBefore_ = false;
};

TEST_F(Style, MakingAndShowingTheWindowsLoadsNoImageReader)
{
    // Tests run one to a process; run all in one, an earlier one may have loaded some.
    if (loadedBefore_)
        GTEST_SKIP() << "an earlier test in this process loaded an image reader";
    ShowPastSplash();
    EXPECT_FALSE(ImageReaderLoaded());
}

TEST_F(Style, StandardPicturesAreTheDesktopStylesOwn)
{
    // The desktop's style made anew, by the name of the one the program's style wraps.
    auto* ours = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(ours, nullptr);
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(ours->baseStyle()->name()));
    ASSERT_TRUE(desktop);
    const QStyle::StandardPixmap table[] = {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxQuestion,
        QStyle::SP_MessageBoxInformation, QStyle::SP_DialogOkButton};
    for (QStyle::StandardPixmap which : table) {
        SCOPED_TRACE(which);
        const QImage picture = Picture(QApplication::style()->standardIcon(which));
        EXPECT_FALSE(picture.isNull());
        EXPECT_EQ(picture, Picture(desktop->standardIcon(which)));
    }
    // The overflow button of the main window's menu bar, once it shows its picture.
    auto* overflow = frmMain->MainMenu1->Bar()->findChild<QToolButton*>();
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(Picture(overflow->icon()), Picture(desktop->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));
}

} // namespace
