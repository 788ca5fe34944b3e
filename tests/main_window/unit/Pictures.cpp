// SPDX-License-Identifier: MIT
// The pictures on the field: cut off at its edge, their corner colour left out, stacked in
// order, and loaded again or not at all without a trace.
#include "main_window/unit/Kit.h"

#include "forms/Layout.h"

#include <stdexcept>
#include <string>

using namespace main_window;

namespace {

TEST_F(MainWindow, BallsAreCutOffAtTheFieldsEdge)
{
    frmMain->ShpBoll1->SetBounds(555, 100, 32, 32);
    const QImage client = frmMain->ClientWidget()->grab().toImage();
    // Field inner area ends at client x = 10 + 565; right of it is border and green.
    EXPECT_EQ(client.pixel(8 + 569 + 2, 100 + 10 + 16), Rgb(0, 128, 0));
}

TEST_F(MainWindow, PicturesLeaveOutTheirCornersColour)
{
    // Corners show the black field; the ball's own colours are drawn.
    EXPECT_EQ(FieldPixel({16, 416}), Rgb(0, 0, 0));
    EXPECT_EQ(FieldPixel({16 + 31, 416 + 31}), Rgb(0, 0, 0));
    EXPECT_EQ(FieldPixel({64, 16}), Rgb(0, 0, 0));
    const QImage blue = frmMain->ShpBoll1->Picture()->Image();
    EXPECT_EQ(FieldPixel({16 + 16, 416 + 16}), blue.pixel(16, 16));

    // Stacking: Player 1 over Player 2 over the Scout, all three centred on (116, 116).
    frmMain->ShpBoll1->SetBounds(100, 100, 32, 32);
    frmMain->ShpBoll2->SetBounds(100, 100, 32, 32);
    frmMain->ShpBoll3->SetBounds(108, 108, 16, 16);
    EXPECT_EQ(FieldPixel({116, 116}), blue.pixel(16, 16));
    frmMain->ShpBoll1->SetBounds(300, 300, 32, 32);
    EXPECT_EQ(FieldPixel({116, 116}), frmMain->ShpBoll2->Picture()->Image().pixel(16, 16));
    frmMain->ShpBoll2->SetBounds(300, 200, 32, 32);
    EXPECT_EQ(FieldPixel({116, 116}), frmMain->ShpBoll3->Picture()->Image().pixel(8, 8));
}

TEST_F(MainWindow, ATransparentPictureLeavesOutTheColourOfItsBottomLeftPixelOnly)
{
    // Each corner has a colour of its own, and the bottom-left one's shows once more inside.
    const QRgb red = Rgb(200, 0, 0), green = Rgb(0, 200, 0);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(red);
    picture.setPixel(0, 0, Rgb(0, 0, 200));
    picture.setPixel(3, 0, Rgb(200, 200, 0));
    picture.setPixel(3, 3, Rgb(0, 200, 200));
    picture.setPixel(0, 3, green);
    picture.setPixel(2, 1, green);
    ASSERT_TRUE(frmMain->ShpBoll1->Transparent());
    frmMain->ShpBoll1->Picture()->SetImage(picture);
    const QImage field = frmMain->SB->ClientWidget()->grab().toImage();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(field.pixel(16 + x, 416 + y), picture.pixel(x, y) == green ? Rgb(0, 0, 0) : picture.pixel(x, y))
                << x << "," << y;
}

TEST_F(MainWindow, LoadingAnotherBallLeavesNoTrace)
{
    // Every resource name in three spellings loads the same picture.
    for (const char* name : {"Boll7", "boll7", "BOLL7"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(frmMain->ShpBoll1->Picture()->LoadFromResourceName(QStringLiteral("Boll4")));
        ASSERT_TRUE(frmMain->ShpBoll1->Picture()->LoadFromResourceName(QString::fromLatin1(name)));
        const QImage shown = frmMain->SB->ClientWidget()->grab(QRect(16, 416, 32, 32)).toImage();
        const QImage black = frmMain->ShpBoll1->Picture()->Image();
        int darkest = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb source = black.pixel(x, y);
                const QRgb expected = source == Rgb(255, 0, 255) ? Rgb(0, 0, 0) : source;
                ASSERT_EQ(shown.pixel(x, y), expected) << x << "," << y;
                darkest += source == Rgb(26, 26, 26);
            }
        }
        // The dark grey ball's darkest pixels are drawn, not left out.
        EXPECT_GT(darkest, 0);
    }
    EXPECT_EQ(BoundsOf(frmMain->ShpBoll1), QRect(16, 416, 32, 32));
}

TEST_F(MainWindow, UnknownPictureNameChangesNothing)
{
    const QImage before = frmMain->ShpBoll2->Picture()->Image();
    EXPECT_FALSE(frmMain->ShpBoll2->Picture()->LoadFromResourceName(QStringLiteral("Boll8")));
    EXPECT_FALSE(frmMain->ShpBoll2->Picture()->LoadFromResourceName(QString()));
    EXPECT_EQ(frmMain->ShpBoll2->Picture()->Image(), before);
    // The windows' own loads report a missing picture by name instead of going blank.
    try {
        LoadPicture(frmMain->ShpBoll2, QStringLiteral("Boll8"));
        ADD_FAILURE() << "a missing picture went unreported";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Boll8"), std::string::npos) << error.what();
    }
    EXPECT_EQ(frmMain->ShpBoll2->Picture()->Image(), before);
}

} // namespace
