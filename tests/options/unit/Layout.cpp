// SPDX-License-Identifier: MIT
// The Options dialog as it looks: its window, labels, choice controls, previews, panel
// bevels and where it opens.
#include "options/unit/Kit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>

using namespace vcl;
using namespace options;

namespace {

// ---------------------------------------------------------------------------------
// Layout

TEST_F(Options, Window)
{
    QWidget* dialog = AboutBox1->Widget();
    EXPECT_EQ(AboutBox1->Caption(), QStringLiteral("Options"));
    EXPECT_EQ(AboutBox1->ClientWidth(), 316);
    EXPECT_EQ(AboutBox1->ClientHeight(), 376);
    // Equal minimum and maximum sizes are how Qt fixes a window's size, so the user cannot drag
    // the dialog larger or smaller.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    const Qt::WindowFlags flags = dialog->windowFlags();
    // The mask drops the hint bits and leaves the window type alone, so this is an exact match;
    // the hints are then tested one by one.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(dialog->font().family(), QStringLiteral("MS Sans Serif"));
    // QFont gives -1 here when its size was set in points, so this also checks that the text size
    // is fixed in pixels and does not follow the screen's DPI.
    EXPECT_EQ(dialog->font().pixelSize(), 11);
    EXPECT_FALSE(dialog->font().bold());

    // Green around the panel, button face on it.
    EXPECT_EQ(PixelAt(dialog, QPoint(3, 360)), clGreen);
    // The panel checked below covers x 8 to 304 (8 + 297 - 1) and y 8 to 336, so x 310 lies to its
    // right and y 360 beneath it, while (150, 300) is inside. Moving or resizing the panel means
    // choosing these points again.
    EXPECT_EQ(PixelAt(dialog, QPoint(310, 200)), clGreen);
    EXPECT_EQ(PixelAt(dialog, QPoint(150, 300)), clBtnFace);

    EXPECT_EQ(AboutBox1->Panel1->Parent(), AboutBox1);
    EXPECT_EQ(AboutBox1->Panel1->Widget()->geometry(), QRect(8, 8, 297, 329));
    EXPECT_EQ(AboutBox1->Panel1->Widget()->focusPolicy(), Qt::NoFocus);

    EXPECT_EQ(AboutBox1->OKButton->Parent(), AboutBox1);
    EXPECT_EQ(AboutBox1->OKButton->Widget()->geometry(), QRect(119, 344, 75, 25));
    // The cast is unchecked: the widget behind OKButton has to be a QPushButton for text() to be
    // valid.
    EXPECT_EQ(static_cast<QPushButton*>(AboutBox1->OKButton->Widget())->text(), QStringLiteral("OK"));
    EXPECT_TRUE(AboutBox1->OKButton->Default());
}

TEST_F(Options, Labels)
{
    // Positions are relative to Panel1, the parent of every label here, not to the dialog. The
    // heading flag chooses between the two fonts expected: 19 pixels bold, or 11 pixels plain.
    struct Row {
        TLabel* label;
        int left, top;
        const char* caption;
        bool heading;
    };
    const TAboutBox1& d = *AboutBox1;
    const Row rows[] = {
        {d.lblOptPlayer1, 12, 20, "Player 1", true},
        {d.lblOptP1Color, 12, 48, "Color", false},
        {d.lblOptP1Speed, 12, 96, "Speed", false},
        {d.lblOptPlayer2, 156, 20, "Player 2", true},
        {d.lblOptP2Color, 156, 48, "Color", false},
        {d.lblOptP2Speed, 156, 96, "Speed", false},
        {d.lblOptScout, 12, 156, "Scout", true},
        {d.lblOptScoutSpeed, 12, 184, "Speed", false},
        {d.lblOptGame, 156, 156, "Game", true},
        {d.lblOptGameSize, 156, 184, "Size", false},
    };
    // The checks are EXPECTs, so one wrong label does not hide the results for the rest.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(row.label->Parent(), d.Panel1);
        EXPECT_EQ(row.label->Left(), row.left);
        EXPECT_EQ(row.label->Top(), row.top);
        EXPECT_EQ(row.label->Caption(), QString::fromUtf8(row.caption));
        const QFont font = row.label->Widget()->font();
        EXPECT_EQ(font.family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(font.pixelSize(), row.heading ? 19 : 11);
        EXPECT_EQ(font.bold(), row.heading);
        // Opaque in the panel's colour, whole text shown.
        EXPECT_TRUE(row.label->Widget()->autoFillBackground());
        EXPECT_EQ(row.label->Widget()->palette().color(QPalette::Window).rgb(), clBtnFace);
        // A lower bound, measured in the label's own font: a label wider than its caption passes,
        // one that would cut the caption off fails.
        EXPECT_GE(row.label->Width(), QFontMetrics(font).horizontalAdvance(QString::fromUtf8(row.caption)));
    }
}

TEST_F(Options, ChoiceControls)
{
    const QStringList colours{QStringLiteral("Blue"), QStringLiteral("Red"), QStringLiteral("Yellow"),
        QStringLiteral("Green"), QStringLiteral("Brown"), QStringLiteral("Purple"), QStringLiteral("Black")};
    const QStringList speeds{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    // items is the whole drop-down list in order, and text is what the edit field shows before
    // anything is picked.
    struct Row {
        TComboBox* box;
        int left, top;
        QStringList items;
        const char* text;
        const char* hint;
    };
    const TAboutBox1& d = *AboutBox1;
    const Row rows[] = {
        {d.ComboBox1, 8, 64, colours, "Blue", "Changes the color of Player1's ball"},
        {d.ComboBox2, 152, 64, colours, "Red", "Changes the color of Player2's ball"},
        {d.ComboBox3, 8, 112, speeds, "2", "Changes Player1's speed"},
        {d.ComboBox4, 152, 112, speeds, "2", "Changes Player2's speed"},
        {d.ComboBox5, 8, 200, speeds + QStringList{QStringLiteral("5")}, "2", "Changes the white ball's speed"},
        {d.ComboBox6, 152, 200, {QStringLiteral("Small"), QStringLiteral("Large")}, "Large",
            "Changes the size of the play field"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hint);
        QComboBox* box = row.box->Box();
        EXPECT_EQ(row.box->Parent(), d.Panel1);
        EXPECT_EQ(box->geometry(), QRect(row.left, row.top, 89, 21));
        EXPECT_TRUE(box->isEditable());
        EXPECT_EQ(row.box->Items(), row.items);
        EXPECT_EQ(row.box->Text(), QString::fromUtf8(row.text));
        // An editable box can show text without any item being selected. ComboBox1 shows "Blue",
        // which is item 0 of its list, yet both the wrapper and the Qt box must report -1.
        EXPECT_EQ(row.box->ItemIndex(), -1);
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_EQ(box->toolTip(), QString::fromUtf8(row.hint));
        EXPECT_EQ(box->maxVisibleItems(), 8);
        // Until it is first needed, the box has no drop-down list made.
        EXPECT_EQ(box->findChild<QAbstractItemView*>(), nullptr);
        // Calling view() makes the drop-down list, so this loop has to stay after the findChild
        // check, which would otherwise find the list.
        for (int i = 0; i < box->count(); ++i)
            EXPECT_EQ(box->view()->sizeHintForRow(i), 13);
        // The drop-down list, made when first asked for, shows the box's own font.
        EXPECT_EQ(box->view()->font(), box->font());
        // Qt gives an editable combo box a completer by default, which would finish what the user
        // types; null means it has been taken away.
        EXPECT_EQ(box->completer(), nullptr);
    }

    QCheckBox* check = static_cast<QCheckBox*>(d.CheckBox1->Widget());
    EXPECT_EQ(d.CheckBox1->Parent(), d.Panel1);
    EXPECT_EQ(check->geometry(), QRect(8, 234, 97, 17));
    EXPECT_EQ(check->text(), QStringLiteral("Totally screwed"));
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(check->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(check->toolTip(), QStringLiteral("The white ball starts changing direciton every two seconds"));
}

TEST_F(Options, Previews)
{
    struct Row {
        TImage* image;
        int left;
        const char* picture;
    };
    for (const Row& row : {Row{AboutBox1->imgPreBoll1, 104, "BOLL1"}, Row{AboutBox1->imgPreBoll2, 248, "BOLL2"}}) {
        SCOPED_TRACE(row.picture);
        EXPECT_EQ(row.image->Parent(), AboutBox1->Panel1);
        // Each preview starts 8 pixels right of its colour box: ComboBox1 covers x 8 to 96 (8 + 89
        // - 1) and the ball begins at 104, ComboBox2 ends at 240 and the ball begins at 248.
        EXPECT_EQ(QRect(row.image->Left(), row.image->Top(), row.image->Width(), row.image->Height()),
            QRect(row.left, 59, 32, 32));
        EXPECT_TRUE(row.image->Transparent());
        EXPECT_EQ(PictureShown(row.image), row.picture);
    }
    // Drawn with the panel's face showing round the ball.
    const QImage panel = AboutBox1->Panel1->Widget()->grab().toImage();
    // The panel was grabbed by itself, so the ball's place is given in panel coordinates, the same
    // 104 and 59 as in the rows above.
    EXPECT_EQ(BallMismatches(panel, QPoint(104, 59), "BOLL1", clBtnFace), 0);
    EXPECT_EQ(BallMismatches(panel, QPoint(248, 59), "BOLL2", clBtnFace), 0);
}

// Each panel's bevels: the outer one on its first and last row and column (shadow at the
// top and left, light at the bottom and right), the inner one just inside it the other
// way round, and the button face from the third pixel in.
TEST_F(Options, PanelBevelsLieOnTheOuterTwoPixelsOfEachSide)
{
    const QRgb light = qRgb(255, 255, 255);
    const QRgb shadow = qRgb(160, 160, 160);
    // The same bevels are expected on the panels of two dialogs, so the failure messages carry the
    // owner's name to tell them apart.
    for (TPanel* panel : {AboutBox1->Panel1, AboutBox->Panel1}) {
        const QImage face = panel->Widget()->grab().toImage();
        // Sampling at the middle of each side keeps clear of the corners, where two sides meet.
        // For the Options panel, 297 by 329, that is x 148 and y 164.
        const int w = face.width(), h = face.height(), midX = w / 2, midY = h / 2;
        // The three points step inwards from the edge. At the bottom of a panel 329 high they are
        // rows 328, 327 and 326.
        const struct {
            const char* where;
            QPoint outer, inner, inside;
            QRgb outerColour, innerColour;
        } sides[] = {
            {"top", {midX, 0}, {midX, 1}, {midX, 2}, shadow, light},
            {"left", {0, midY}, {1, midY}, {2, midY}, shadow, light},
            {"bottom", {midX, h - 1}, {midX, h - 2}, {midX, h - 3}, light, shadow},
            {"right", {w - 1, midY}, {w - 2, midY}, {w - 3, midY}, light, shadow},
        };
        for (const auto& side : sides) {
            EXPECT_EQ(face.pixel(side.outer), side.outerColour)
                << panel->Owner()->Name().toStdString() << " " << side.where;
            EXPECT_EQ(face.pixel(side.inner), side.innerColour)
                << panel->Owner()->Name().toStdString() << " " << side.where;
            EXPECT_EQ(face.pixel(side.inside), clBtnFace) << panel->Owner()->Name().toStdString() << " " << side.where;
        }
    }
}

TEST_F(Options, CentredFirstTimeThenWhereLeft)
{
    InDialog([](QWidget* dialog) {
        const QPoint screenCentre = dialog->screen()->geometry().center();
        const QPoint centre = dialog->geometry().center();
        // QRect::center() rounds to whole pixels, so odd and even sizes can differ by one even
        // when the dialog is centred.
        EXPECT_LE(std::abs(centre.x() - screenCentre.x()), 1);
        EXPECT_LE(std::abs(centre.y() - screenCentre.y()), 1);
        // A place well away from the centre, so that the second opening can tell a kept position
        // from a fresh centring.
        dialog->move(20, 30);
    });
    // move() and pos() both count from the window's frame, so the two points compare directly,
    // whereas geometry() above leaves the frame out.
    InDialog([](QWidget* dialog) { EXPECT_EQ(dialog->pos(), QPoint(20, 30)); });
}

} // namespace
