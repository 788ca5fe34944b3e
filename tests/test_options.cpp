// SPDX-License-Identifier: MIT
// The Options dialog: its layout, its seven handlers driven through the real controls, and how it opens and closes.
#include "support/Fixture.h"

#include "game/GameState.h"
#include "res/Resources.h"
#include "vcl/Bitmap.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// Indexed by list position, in the order of the colour boxes' items: position 0, Blue, is BOLL1
// and position 5, Purple, is BOLL6.
const char* const kBalls[] = {"BOLL1", "BOLL2", "BOLL3", "BOLL4", "BOLL5", "BOLL6", "BOLL7"};

// Each call decodes the resource afresh, so callers compare images by their contents and not by
// which object holds them.
QImage Picture(const char* name) { return DecodeDib(res::Find(name)); }

// The name of the carried picture that an image shows, "none" if it is none of them.
std::string PictureShown(TImage* image)
{
    // The names are tried in turn and the first equal image wins. SCOUT is in the list although no
    // colour item gives it, so a test can load it into a ball and recognise that it is still
    // there.
    for (const char* name : {"BOLL1", "BOLL2", "BOLL3", "BOLL4", "BOLL5", "BOLL6", "BOLL7", "SCOUT"})
        if (image->Picture()->Image() == Picture(name))
            return name;
    return "none";
}

// Everything that the dialog may write, and what it must leave alone, by name.
using State = std::map<std::string, std::string>;

// Tests take a snapshot, edit the few entries that an action should change, and compare the whole
// map with a second snapshot. A side effect on any other recorded value therefore fails the test
// as surely as a missing change does.
State Now()
{
    State s;
    const TfrmMain& m = *frmMain;
    // Numbers are stored as text so that they share one map with captions and picture names; a
    // timer that is on becomes "1" and one that is off "0".
    auto put = [&s](const std::string& key, int value) { s[key] = std::to_string(value); };
    put("P1Speed", P1Speed);
    put("P2Speed", P2Speed);
    put("ScoutDX", ScoutDX);
    put("ScoutDY", ScoutDY);
    // No expectation in kChoiceCases touches the directions or the timers, so a pick that turned a
    // player or started the clock would show up as a difference.
    put("P1Dir", P1Dir);
    put("P2Dir", P2Dir);
    put("Timer1.Enabled", m.Timer1->Enabled());
    put("Timer2.Enabled", m.Timer2->Enabled());
    put("Timer3.Enabled", m.Timer3->Enabled());
    s["ShpBoll1.Picture"] = PictureShown(m.ShpBoll1);
    s["ShpBoll2.Picture"] = PictureShown(m.ShpBoll2);
    s["imgPreBoll1.Picture"] = PictureShown(AboutBox1->imgPreBoll1);
    s["imgPreBoll2.Picture"] = PictureShown(AboutBox1->imgPreBoll2);
    const std::pair<const char*, TLabel*> labels[]
        = {{"lblGameEnds1", m.lblGameEnds1}, {"lblGameEnds2", m.lblGameEnds2}, {"lblPlayer1", m.lblPlayer1},
            {"lblPlayer1pts", m.lblPlayer1pts}, {"lblPlayer2", m.lblPlayer2}, {"lblPlayer2pts", m.lblPlayer2pts}};
    for (const auto& [name, label] : labels) {
        put(std::string(name) + ".Left", label->Left());
        put(std::string(name) + ".Top", label->Top());
        s[std::string(name) + ".Caption"] = label->Caption().toStdString();
    }
    // ShpBoll3 is recorded along with the players' balls because the field size handler must leave
    // it where it is; ExpectFieldSize writes nothing for it.
    const std::pair<const char*, TControl*> placed[]
        = {{"ShpBoll1", m.ShpBoll1}, {"ShpBoll2", m.ShpBoll2}, {"ShpBoll3", m.ShpBoll3}, {"SB", m.SB}};
    for (const auto& [name, control] : placed) {
        put(std::string(name) + ".Left", control->Left());
        put(std::string(name) + ".Top", control->Top());
        put(std::string(name) + ".Width", control->Width());
        put(std::string(name) + ".Height", control->Height());
    }
    put("frmMain.Width", m.Width());
    put("frmMain.Height", m.Height());
    return s;
}

// What "Small" (index 0) and "Large" (index 1) set, over whatever was there before.
void ExpectFieldSize(State& s, int index)
{
    // The labels shift by exactly as much as the field grows: 592 - 216 and 569 - 193 are both
    // 376. Only Left is written, so each label's Top and Caption must stay as they were.
    const int labelLeft = index == 0 ? 216 : 592;
    for (const char* label :
        {"lblGameEnds1", "lblGameEnds2", "lblPlayer1", "lblPlayer1pts", "lblPlayer2", "lblPlayer2pts"})
        s[std::string(label) + ".Left"] = std::to_string(labelLeft);
    // Both players' balls go to the same row, whatever row they were on. Their Left values are not
    // written here and so are expected to stay unchanged.
    s["ShpBoll1.Top"] = s["ShpBoll2.Top"] = index == 0 ? "208" : "408";
    s["SB.Width"] = index == 0 ? "193" : "569";
    s["SB.Height"] = index == 0 ? "277" : "485";
    s["frmMain.Width"] = index == 0 ? "324" : "710";
    s["frmMain.Height"] = index == 0 ? "336" : "545";
}

// Picks a list item as the user does: drops the list down and clicks the item.
void Pick(TComboBox* combo, int index)
{
    QComboBox* box = combo->Box();
    box->showPopup();
    // The item's rectangle is used only once the list is on the screen; two seconds is the limit
    // for it to appear.
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 2000));
    const QModelIndex item = box->model()->index(index, box->modelColumn());
    // An item view takes mouse events on its viewport, and visualRect is in the viewport's
    // coordinates, so the click goes there. The longest list used is seven colours plus one added
    // item, which fits the eight visible rows, so no item needs scrolling to.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
}

// Replaces the box's text by typing over it.
void Type(TComboBox* combo, const QString& text)
{
    QLineEdit* edit = combo->Box()->lineEdit();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// The point is near the left edge, halfway down the box's 17 pixels. A click toggles, so the
// result depends on the state before it: the first click in a fresh dialog turns it on, the next
// one off.
void ClickCheckBox() { QTest::mouseClick(AboutBox1->CheckBox1->Widget(), Qt::LeftButton, {}, QPoint(6, 8)); }

// Counts the pixels of a 32 x 32 ball at `place` in `grab` that differ from the picture
// drawn with its transparent colour showing `background`.
int BallMismatches(const QImage& grab, QPoint place, const char* picture, TColor background)
{
    // `place` is in the coordinates of the grabbed widget, and the whole 32 x 32 square must lie
    // inside `grab`. A result of 0 means that every pixel matches.
    const QImage ball = Picture(picture);
    // The transparent colour is taken from the picture's bottom left pixel. Any pixel of that
    // colour counts as a hole, wherever it lies in the picture.
    const QRgb hole = ball.pixel(0, ball.height() - 1);
    int mismatches = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb expected = ball.pixel(x, y) == hole ? background : ball.pixel(x, y);
            // Alpha is forced to opaque on both sides, so only red, green and blue are compared
            // and a difference in the unused top byte does not count.
            if ((grab.pixel(place + QPoint(x, y)) | 0xff000000u) != (expected | 0xff000000u))
                ++mismatches;
        }
    return mismatches;
}

class Options : public ProgramTest {
protected:
    // Opens the dialog from the Game menu's Options item and runs `use` inside its modal
    // loop; the dialog is closed with OK afterwards if `use` left it open.
    void InDialog(const std::function<void(QWidget* dialog)>& use)
    {
        // The expectations in `use` run only if the dialog appears. Without this flag a menu item
        // that opened nothing would let the test pass unchecked.
        bool opened = false;
        // This has to be arranged before the menu handler is called, because that call returns
        // only when the dialog has closed.
        WhenModalOpens([&](QWidget* dialog) {
            opened = true;
            EXPECT_EQ(dialog, AboutBox1->Widget());
            use(dialog);
            // A failed ASSERT inside `use` returns from `use` alone, so control still comes here
            // and the modal loop is ended instead of blocking the run.
            if (dialog->isVisible())
                AboutBox1->OKButton->Click();
        });
        frmMain->mnuGameOptionsClick(frmMain->mnuGameOptions);
        EXPECT_TRUE(opened);
        EXPECT_FALSE(AboutBox1->Widget()->isVisible());
    }
};

// ---------------------------------------------------------------------------------
// Layout

TEST_F(Options, Window)
{
    QWidget* dialog = AboutBox1->Widget();
    EXPECT_EQ(AboutBox1->Caption(), QStringLiteral("Options"));
    EXPECT_EQ(AboutBox1->ClientWidth(), 316);
    EXPECT_EQ(AboutBox1->ClientHeight(), 376);
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    const Qt::WindowFlags flags = dialog->windowFlags();
    // The window type shares its bits with other flags, so it is masked out and compared as a
    // whole, while the hints below are tested one at a time.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(dialog->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(dialog->font().pixelSize(), 11);
    EXPECT_FALSE(dialog->font().bold());

    // Green around the panel, button face on it.
    EXPECT_EQ(PixelAt(dialog, QPoint(3, 360)), clGreen);
    // The panel covers x from 8 to 304 and y from 8 to 336, so 310 is just to its right, while
    // (150, 300) is on it and below its lowest control.
    EXPECT_EQ(PixelAt(dialog, QPoint(310, 200)), clGreen);
    EXPECT_EQ(PixelAt(dialog, QPoint(150, 300)), clBtnFace);

    EXPECT_EQ(AboutBox1->Panel1->Parent(), AboutBox1);
    EXPECT_EQ(AboutBox1->Panel1->Widget()->geometry(), QRect(8, 8, 297, 329));
    EXPECT_EQ(AboutBox1->Panel1->Widget()->focusPolicy(), Qt::NoFocus);

    EXPECT_EQ(AboutBox1->OKButton->Parent(), AboutBox1);
    // The button is centred under the panel: 8 + 297 / 2 and 119 + 75 / 2 both give 156.5.
    EXPECT_EQ(AboutBox1->OKButton->Widget()->geometry(), QRect(119, 344, 75, 25));
    EXPECT_EQ(static_cast<QPushButton*>(AboutBox1->OKButton->Widget())->text(), QStringLiteral("OK"));
    EXPECT_TRUE(AboutBox1->OKButton->Default());
}

TEST_F(Options, Labels)
{
    // Positions are relative to Panel1, the parent of each label. The right column repeats the
    // left one 144 pixels further on, as in 12 and 156.
    struct Row {
        TLabel* label;
        int left, top;
        const char* caption;
        // Chooses between the two fonts: bold at 19 pixels for a heading, plain at 11 pixels for
        // the rest.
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
        // Only a lower bound, since a label may be wider than its text but must not cut it off.
        EXPECT_GE(row.label->Width(), QFontMetrics(font).horizontalAdvance(QString::fromUtf8(row.caption)));
    }
}

TEST_F(Options, ChoiceControls)
{
    const QStringList colours{QStringLiteral("Blue"), QStringLiteral("Red"), QStringLiteral("Yellow"),
        QStringLiteral("Green"), QStringLiteral("Brown"), QStringLiteral("Purple"), QStringLiteral("Black")};
    const QStringList speeds{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    // `text` is what the box shows before anything is picked, which is separate from having an
    // item selected.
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
        // The starting text equals one of the items, yet no item is selected: the first box shows
        // "Blue" with index -1, not 0. Picking that very item is therefore still a change of
        // index.
        EXPECT_EQ(row.box->ItemIndex(), -1);
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_EQ(box->toolTip(), QString::fromUtf8(row.hint));
        EXPECT_EQ(box->maxVisibleItems(), 8);
        // The height of each row in the dropped down list, in pixels.
        for (int i = 0; i < box->count(); ++i)
            EXPECT_EQ(box->view()->sizeHintForRow(i), 13);
    }

    QCheckBox* check = static_cast<QCheckBox*>(d.CheckBox1->Widget());
    EXPECT_EQ(d.CheckBox1->Parent(), d.Panel1);
    EXPECT_EQ(check->geometry(), QRect(8, 234, 97, 17));
    EXPECT_EQ(check->text(), QStringLiteral("Totally screwed"));
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(check->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(check->toolTip(), QStringLiteral("The white ball starts changing direciton every two seconds"));
}

// Resting the pointer on a control shows its hint: on the seven choice controls, and
// nowhere else.
TEST_F(Options, HintsOnChoiceControlsOnly)
{
    // A null hint means that no tip may appear.
    const TAboutBox1& d = *AboutBox1;
    // Those without a hint first, while no tip from an earlier control is still fading.
    const std::pair<TControl*, const char*> controls[] = {
        {d.Panel1, nullptr},
        {d.OKButton, nullptr},
        {d.lblOptPlayer1, nullptr},
        {d.lblOptP1Color, nullptr},
        {d.lblOptP1Speed, nullptr},
        {d.lblOptPlayer2, nullptr},
        {d.lblOptP2Color, nullptr},
        {d.lblOptP2Speed, nullptr},
        {d.lblOptScout, nullptr},
        {d.lblOptScoutSpeed, nullptr},
        {d.lblOptGame, nullptr},
        {d.lblOptGameSize, nullptr},
        {d.imgPreBoll1, nullptr},
        {d.imgPreBoll2, nullptr},
        {d.ComboBox1, "Changes the color of Player1's ball"},
        {d.ComboBox2, "Changes the color of Player2's ball"},
        {d.ComboBox3, "Changes Player1's speed"},
        {d.ComboBox4, "Changes Player2's speed"},
        {d.ComboBox5, "Changes the white ball's speed"},
        {d.ComboBox6, "Changes the size of the play field"},
        {d.CheckBox1, "The white ball starts changing direciton every two seconds"},
    };
    InDialog([&](QWidget*) {
        for (const auto& [control, hint] : controls) {
            SCOPED_TRACE(hint ? hint : "no hint");
            // A picture has no window of its own: the pointer rests on the panel under it.
            QWidget* widget = control->Widget() ? control->Widget() : control->Parent()->ClientWidget();
            // Centre of the control: its own coordinates if it has a widget, the panel's if it is
            // a picture. A box of 89 x 21 gives (44, 10).
            const QPoint rest = control->Widget()
                ? widget->rect().center()
                : QPoint(control->Left() + control->Width() / 2, control->Top() + control->Height() / 2);
            // The event goes to the innermost widget under the point, as with a real pointer; an
            // editable box has a line edit inside it. Qt passes a tip event that a child does not
            // handle on to its parents, which is how the box's own hint is reached.
            QWidget* under = widget->childAt(rest) ? widget->childAt(rest) : widget;
            // The child has its own origin, so the point is converted before it is put in the
            // event, once as a local and once as a screen position.
            const QPoint local = under->mapFrom(widget, rest);
            QHelpEvent event(QEvent::ToolTip, local, under->mapToGlobal(local));
            QApplication::sendEvent(under, &event);
            EXPECT_EQ(QToolTip::isVisible(), hint != nullptr);
            if (hint) {
                EXPECT_EQ(QToolTip::text(), QString::fromUtf8(hint));
            }
        }
    });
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
        EXPECT_EQ(QRect(row.image->Left(), row.image->Top(), row.image->Width(), row.image->Height()),
            QRect(row.left, 59, 32, 32));
        EXPECT_TRUE(row.image->Transparent());
        EXPECT_EQ(PictureShown(row.image), row.picture);
    }
    // Drawn with the panel's face showing round the ball.
    const QImage panel = AboutBox1->Panel1->Widget()->grab().toImage();
    EXPECT_EQ(BallMismatches(panel, QPoint(104, 59), "BOLL1", clBtnFace), 0);
    EXPECT_EQ(BallMismatches(panel, QPoint(248, 59), "BOLL2", clBtnFace), 0);
}

TEST_F(Options, FocusOnFirstOpenAndTabOrder)
{
    const TAboutBox1& d = *AboutBox1;
    const std::vector<TWinControl*> order{
        d.ComboBox1, d.ComboBox2, d.ComboBox3, d.ComboBox4, d.ComboBox5, d.ComboBox6, d.CheckBox1, d.OKButton};
    InDialog([&](QWidget*) {
        // Focus arrives only after the window system has activated the dialog, so it is waited
        // for. The Tab keys below would start from the wrong place without it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d.ComboBox1->Widget(); }, 2000));
        // The count runs one past the last control to check the wrap: after the eighth Tab, 8 % 8
        // is 0 and focus must be back on ComboBox1.
        for (std::size_t i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), order[i % order.size()]->Widget()) << "after Tab " << i;
        }
    });
}

// Each panel's bevels: the outer one on its first and last row and column (shadow at the
// top and left, light at the bottom and right), the inner one just inside it the other
// way round, and the button face from the third pixel in.
TEST_F(Options, PanelBevelsLieOnTheOuterTwoPixelsOfEachSide)
{
    const QRgb light = qRgb(255, 255, 255);
    const QRgb shadow = qRgb(160, 160, 160);
    // The same drawing rule is checked on the panels of two different forms, so the positions come
    // from each panel's size and not from constants.
    for (TPanel* panel : {AboutBox1->Panel1, AboutBox->Panel1}) {
        const QImage face = panel->Widget()->grab().toImage();
        // The middle of each side is sampled, which keeps clear of the corners where two bevel
        // colours meet.
        const int w = face.width(), h = face.height(), midX = w / 2, midY = h / 2;
        const struct {
            const char* where;
            // Three neighbouring pixels, going inwards. For a panel of 297 x 329 the right side is
            // read at x 296, 295 and 294, with y at 164.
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
        // One pixel of slack covers the rounding when a width or height is odd and has no exact
        // middle pixel.
        EXPECT_LE(std::abs(centre.x() - screenCentre.x()), 1);
        EXPECT_LE(std::abs(centre.y() - screenCentre.y()), 1);
        dialog->move(20, 30);
    });
    // A second opening must not centre the dialog again; it has to appear where the first one
    // moved it.
    InDialog([](QWidget* dialog) { EXPECT_EQ(dialog->pos(), QPoint(20, 30)); });
}

// ---------------------------------------------------------------------------------
// The handlers

struct ChoiceCase {
    const char* name;
    // A pointer to member names the box without needing the form to exist when the table is built;
    // the test applies it to AboutBox1 later.
    TComboBox* TAboutBox1::*box;
    // How many items have an effect. Valid indexes are 0 to count - 1, and `count` itself is the
    // first one that must do nothing.
    int count;
    // Writes into a state what picking list item `index` must make of it.
    std::function<void(State&, int index)> expect;
};

const ChoiceCase kChoiceCases[] = {
    {"ComboBox1", &TAboutBox1::ComboBox1, 7,
        [](State& s, int i) { s["ShpBoll1.Picture"] = s["imgPreBoll1.Picture"] = kBalls[i]; }},
    {"ComboBox2", &TAboutBox1::ComboBox2, 7,
        [](State& s, int i) { s["ShpBoll2.Picture"] = s["imgPreBoll2.Picture"] = kBalls[i]; }},
    {"ComboBox3", &TAboutBox1::ComboBox3, 4,
        [](State& s, int i) {
            // The step doubles from item to item: "3" is index 2 and gives 8. Player 2 follows the
            // same table below.
            s["P1Speed"] = std::to_string(std::array{2, 4, 8, 16}[std::size_t(i)]);
        }},
    {"ComboBox4", &TAboutBox1::ComboBox4, 4,
        [](State& s, int i) {
            s["P2Speed"] = std::to_string(std::array{2, 4, 8, 16}[std::size_t(i)]);
        }},
    {"ComboBox5", &TAboutBox1::ComboBox5, 5,
        [](State& s, int i) {
            // These steps do not double as the players' do: "4" is index 3 and gives 15. Both axes
            // get the same positive value, whatever signs they had before.
            s["ScoutDX"] = s["ScoutDY"] = std::to_string(std::array{2, 5, 10, 15, 20}[std::size_t(i)]);
        }},
    {"ComboBox6", &TAboutBox1::ComboBox6, 2, ExpectFieldSize},
};

// Every item of every box, in an order that makes each pick change something; then an
// item beyond the table and typed text that matches no item change nothing at all.
TEST_F(Options, EachBoxByItsTable)
{
    // The boxes are run one after another on the same forms, so each starts from what the last one
    // left. This works because the expectations are built from a fresh snapshot and not from fixed
    // starting values.
    for (const ChoiceCase& c : kChoiceCases) {
        SCOPED_TRACE(c.name);
        TComboBox* combo = AboutBox1->*c.box;
        InDialog([&](QWidget*) {
            for (int i = c.count - 1; i >= 0; --i) {
                // The snapshot must be taken before the pick; the case then writes only the
                // entries that item `i` sets, and the rest must come through unchanged.
                State expected = Now();
                c.expect(expected, i);
                Pick(combo, i);
                EXPECT_EQ(combo->ItemIndex(), i);
                EXPECT_EQ(combo->Text(), combo->Items().at(i));
                EXPECT_EQ(Now(), expected) << "item " << i;
            }

            // A state that no item of any table gives.
            P1Speed = P2Speed = ScoutDX = ScoutDY = 99;
            // SCOUT is none of the seven colour pictures, so a colour handler that ran by mistake
            // would replace it and be noticed.
            for (TImage* image : {frmMain->ShpBoll1, frmMain->ShpBoll2, AboutBox1->imgPreBoll1, AboutBox1->imgPreBoll2})
                ASSERT_TRUE(image->Picture()->LoadFromResourceName(QStringLiteral("SCOUT")));
            // Neither row is 208 or 408, and the two differ, so a field size handler that ran
            // would move both balls visibly.
            frmMain->ShpBoll1->SetTop(123);
            frmMain->ShpBoll2->SetTop(124);
            const State before = Now();

            // The new item lands at index `c.count`, for example 7 in a colour box, where the
            // handler has no entry for it.
            combo->Box()->addItem(QStringLiteral("Beyond"));
            Pick(combo, c.count);
            EXPECT_EQ(combo->ItemIndex(), c.count);
            EXPECT_EQ(Now(), before) << "item beyond the table";

            // Typing also drops the selection, so the index goes from `c.count` to -1. That is a
            // second value outside the table which must leave the game alone.
            Type(combo, QStringLiteral("zz"));
            EXPECT_EQ(combo->ItemIndex(), -1);
            EXPECT_EQ(combo->Text(), QStringLiteral("zz"));
            EXPECT_EQ(Now(), before) << "typed text";
        });
    }
}

TEST_F(Options, TypingAnItemsTextPicksIt)
{
    // Typing the last letter is enough: "4" is index 3 and gives a step of 16, and "Purple" is
    // index 5 and gives BOLL6. No Enter key is sent. The match depends on case, as the third
    // attempt shows.
    InDialog([](QWidget*) {
        Type(AboutBox1->ComboBox3, QStringLiteral("4"));
        EXPECT_EQ(P1Speed, 16);
        Type(AboutBox1->ComboBox1, QStringLiteral("Purple"));
        EXPECT_EQ(PictureShown(frmMain->ShpBoll1), "BOLL6");
        // Not quite an item: nothing more happens, and the text stays as typed.
        Type(AboutBox1->ComboBox1, QStringLiteral("purple"));
        EXPECT_EQ(PictureShown(frmMain->ShpBoll1), "BOLL6");
        EXPECT_EQ(AboutBox1->ComboBox1->Text(), QStringLiteral("purple"));
    });
}

TEST_F(Options, ColourRedrawnAtOnceWhilePaused)
{
    InDialog([](QWidget*) {
        const TfrmMain& m = *frmMain;
        // Both lambdas grab anew at each call, so every comparison sees the widget as it is at
        // that moment.
        auto field = [&m] { return m.SB->ClientWidget()->grab().toImage(); };
        auto panel = [] { return AboutBox1->Panel1->Widget()->grab().toImage(); };
        // The positions are noted before the first pick, and later comparisons use them again; a
        // handler that moved a ball would fail those too.
        const QPoint ball1(m.ShpBoll1->Left(), m.ShpBoll1->Top());
        const QPoint ball2(m.ShpBoll2->Left(), m.ShpBoll2->Top());
        // Confirms the starting colour first, since otherwise a later match with BOLL6 would not
        // prove that the pick changed anything.
        ASSERT_EQ(BallMismatches(field(), ball1, "BOLL1", clBlack), 0);

        Pick(AboutBox1->ComboBox1, 5);
        // With these timers off no game step can have redrawn the field, so the new colour must
        // come from the pick itself.
        EXPECT_FALSE(m.Timer1->Enabled());
        EXPECT_FALSE(m.Timer3->Enabled());
        EXPECT_EQ(QPoint(m.ShpBoll1->Left(), m.ShpBoll1->Top()), ball1);
        EXPECT_EQ(BallMismatches(field(), ball1, "BOLL6", clBlack), 0);
        EXPECT_EQ(BallMismatches(panel(), QPoint(104, 59), "BOLL6", clBtnFace), 0);

        // Both players may wear the same colour.
        Pick(AboutBox1->ComboBox2, 5);
        EXPECT_EQ(BallMismatches(field(), ball1, "BOLL6", clBlack), 0);
        EXPECT_EQ(BallMismatches(field(), ball2, "BOLL6", clBlack), 0);
        EXPECT_EQ(BallMismatches(panel(), QPoint(248, 59), "BOLL6", clBtnFace), 0);
    });
}

// ---------------------------------------------------------------------------------
// Field size

TEST_F(Options, LargeAfterSmallGivesTheStartLayoutButRow408)
{
    // Taken before the dialog opens. The start layout equals the Large one in everything recorded
    // except the balls' rows, so only those two entries are edited.
    State expected = Now();
    expected["ShpBoll1.Top"] = expected["ShpBoll2.Top"] = "408";
    InDialog([](QWidget*) {
        Pick(AboutBox1->ComboBox6, 0);
        Pick(AboutBox1->ComboBox6, 1);
    });
    EXPECT_EQ(Now(), expected);
}

// The size already in force is applied again, balls and all.
TEST_F(Options, SizeRunAgainMovesTheBalls)
{
    for (int index : {1, 0}) {
        SCOPED_TRACE(index);
        InDialog([index](QWidget*) {
            // This first pick puts the size in force. The second one, below, selects the item that
            // is already selected, so a handler that reacted only to a change of index would leave
            // the balls on rows 40 and 90.
            Pick(AboutBox1->ComboBox6, index);
            frmMain->ShpBoll1->SetTop(40);
            frmMain->ShpBoll2->SetTop(90);
            State expected = Now();
            ExpectFieldSize(expected, index);
            Pick(AboutBox1->ComboBox6, index);
            EXPECT_EQ(Now(), expected);
        });
    }
}

TEST_F(Options, NewGameAfterSmallStartsOnRow208)
{
    InDialog([](QWidget*) { Pick(AboutBox1->ComboBox6, 0); });
    // Starting a game places the balls again, and it has to use the row of the chosen size and not
    // return to the row for the large field.
    frmMain->mnuGameLevel1Click(frmMain->mnuGameLevel1);
    EXPECT_EQ(frmMain->ShpBoll1->Top(), 208);
    EXPECT_EQ(frmMain->ShpBoll2->Top(), 208);
    EXPECT_EQ(frmMain->SB->Width(), 193);
    EXPECT_EQ(AboutBox1->ComboBox6->Text(), QStringLiteral("Small"));
}

// The main window stays where it is on the screen and still shows the whole field and
// every label, whichever size is chosen.
TEST_F(Options, MainWindowKeepsItsCornerAndShowsTheField)
{
    QWidget* window = frmMain->Widget();
    // The window has to be shown and exposed before its position is read, as a window manager may
    // still adjust it until then.
    window->show();
    window->move(40, 30);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The two corners are checked separately: pos() includes the window's frame, while the client
    // corner would also reveal a shift of the contents inside it.
    const QPoint corner = window->pos();
    const QPoint clientCorner = frmMain->ClientWidget()->mapToGlobal(QPoint(0, 0));
    // Goes small, large and small again, so that both shrinking and growing are checked.
    for (int index : {0, 1, 0}) {
        SCOPED_TRACE(index);
        InDialog([index](QWidget*) { Pick(AboutBox1->ComboBox6, index); });
        EXPECT_EQ(window->pos(), corner);
        EXPECT_EQ(frmMain->ClientWidget()->mapToGlobal(QPoint(0, 0)), clientCorner);
        // Starting from (0, 0), this is in the same coordinates as the geometry of the widgets
        // placed directly in the client area.
        const QRect client = frmMain->ClientWidget()->rect();
        EXPECT_TRUE(window->rect().contains(frmMain->ClientWidget()->geometry()));
        EXPECT_TRUE(client.contains(frmMain->SB->Widget()->geometry()));
        for (TLabel* label : {frmMain->lblPlayer1, frmMain->lblPlayer1pts, frmMain->lblPlayer2, frmMain->lblPlayer2pts,
                 frmMain->lblGameEnds1, frmMain->lblGameEnds2})
            EXPECT_TRUE(client.contains(label->Widget()->geometry())) << label->Caption().toStdString();
    }
}

// ---------------------------------------------------------------------------------
// Totally screwed

TEST_F(Options, TotallyScrewedOnKeepsStepsOffSetsFive)
{
    InDialog([](QWidget*) {
        Pick(AboutBox1->ComboBox5, 3);
        ASSERT_EQ(ScoutDX, 15);
        // Values that no item of ComboBox5 gives, with different signs, so that any handler
        // writing to the steps would be seen.
        ScoutDX = -7;
        ScoutDY = 11;

        ClickCheckBox();
        EXPECT_TRUE(AboutBox1->CheckBox1->Checked());
        EXPECT_TRUE(frmMain->Timer2->Enabled());
        EXPECT_EQ(ScoutDX, -7);
        EXPECT_EQ(ScoutDY, 11);

        // Off by the space bar this time.
        QTest::keyClick(AboutBox1->CheckBox1->Widget(), Qt::Key_Space);
        EXPECT_FALSE(AboutBox1->CheckBox1->Checked());
        EXPECT_FALSE(frmMain->Timer2->Enabled());
        // Switching off sets both steps to 5 and does not go back to the box's choice. The box
        // still shows "4", which had given 15, so from here the text and the steps in force differ
        // until another pick.
        EXPECT_EQ(ScoutDX, 5);
        EXPECT_EQ(ScoutDY, 5);
        EXPECT_EQ(AboutBox1->ComboBox5->Text(), QStringLiteral("4"));
        EXPECT_EQ(AboutBox1->ComboBox5->ItemIndex(), 3);
    });
}

TEST_F(Options, OffAndOnAgainStartsAFreshInterval)
{
    // The underlying Qt timer is watched directly because the time left shows whether an interval
    // was restarted or merely resumed.
    const QTimer* timer = frmMain->Timer2->Timer();
    InDialog([timer](QWidget*) {
        ClickCheckBox();
        ASSERT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 2000);
        // 300 ms of slack under the full 2000 allow for a slow machine between the click and this
        // check.
        EXPECT_GT(timer->remainingTime(), 1700);
        // Lets the interval run below the limit first. Otherwise a timer that carried on with its
        // old interval would also pass the last check.
        ASSERT_TRUE(QTest::qWaitFor([timer] { return timer->remainingTime() < 1700; }, 5000));

        ClickCheckBox();
        EXPECT_FALSE(timer->isActive());
        ClickCheckBox();
        EXPECT_TRUE(timer->isActive());
        EXPECT_GT(timer->remainingTime(), 1700);
    });
}

TEST_F(Options, RedrawsGoOnWhileTheDialogIsOpen)
{
    // One entry for each tick, saying whether the dialog was open when it came.
    std::vector<bool> openAtTick;
    QObject::connect(frmMain->Timer2->Timer(), &QTimer::timeout,
        [&openAtTick] { openAtTick.push_back(AboutBox1->Widget()->isVisible()); });
    bool tickedOpen = false;
    // Ends the modal loop after five seconds if the ticks do not come, so the test then fails on
    // `tickedOpen` instead of hanging.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { AboutBox1->OKButton->Click(); });
    WhenModalOpens([&](QWidget* dialog) {
        ClickCheckBox();
        // Quick ticks, so the test need not wait two seconds for each.
        frmMain->Timer2->SetInterval(20);
        // Zero lies outside the range of 3 to 22 checked at the end, so steps left unchanged by
        // the ticks would fail.
        ScoutDX = ScoutDY = 0;
        // The dialog's own loop delivers the ticks; OK once three have come.
        auto* watch = new QTimer(dialog);
        // `watch` is captured by value because that local pointer is gone once the outer lambda
        // returns. The other captures belong to the test body, which is still waiting in the menu
        // call.
        QObject::connect(watch, &QTimer::timeout, [&, watch] {
            if (openAtTick.size() < 3)
                return;
            tickedOpen = true;
            watch->stop();
            AboutBox1->OKButton->Click();
        });
        watch->start(5);
        giveUp.start(5000);
    });
    // Blocks until one of the two timers has clicked OK; the checks below run only after that.
    frmMain->mnuGameOptionsClick(frmMain->mnuGameOptions);
    EXPECT_TRUE(tickedOpen);
    ASSERT_GE(openAtTick.size(), 3u);
    EXPECT_TRUE(openAtTick[0] && openAtTick[1] && openAtTick[2]);
    // The game itself must stay paused all the while; only the redraws go on.
    EXPECT_FALSE(frmMain->Timer1->Enabled());
    EXPECT_GE(ScoutDX, 3);
    EXPECT_LE(ScoutDX, 22);
    EXPECT_GE(ScoutDY, 3);
    EXPECT_LE(ScoutDY, 22);
}

// ---------------------------------------------------------------------------------
// Opening and closing

TEST_F(Options, ControlsKeepTheirStateAcrossReopenAndNewGame)
{
    InDialog([](QWidget*) {
        Pick(AboutBox1->ComboBox1, 5);
        Pick(AboutBox1->ComboBox4, 3);
        // Text that matches no item is the harder case to keep, as there is no index to restore it
        // from.
        Type(AboutBox1->ComboBox5, QStringLiteral("zz"));
        Pick(AboutBox1->ComboBox6, 0);
        ClickCheckBox();
    });
    // Starts a new game between two openings, which must not reset any choice.
    frmMain->mnuGameLevel2Click(frmMain->mnuGameLevel2);
    // Opens and closes without touching anything, to show that this alone changes nothing either.
    InDialog([](QWidget*) {});
    InDialog([](QWidget*) {
        const TAboutBox1& d = *AboutBox1;
        EXPECT_EQ(d.ComboBox1->Text(), QStringLiteral("Purple"));
        EXPECT_EQ(d.ComboBox1->ItemIndex(), 5);
        // This box and ComboBox3 were not touched, so they must still show their starting texts.
        EXPECT_EQ(d.ComboBox2->Text(), QStringLiteral("Red"));
        EXPECT_EQ(d.ComboBox3->Text(), QStringLiteral("2"));
        EXPECT_EQ(d.ComboBox4->Text(), QStringLiteral("4"));
        EXPECT_EQ(d.ComboBox5->Text(), QStringLiteral("zz"));
        EXPECT_EQ(d.ComboBox5->ItemIndex(), -1);
        EXPECT_EQ(d.ComboBox6->Text(), QStringLiteral("Small"));
        EXPECT_TRUE(d.CheckBox1->Checked());
        EXPECT_EQ(PictureShown(d.imgPreBoll1), "BOLL6");
    });
    // And what they show is in force.
    EXPECT_EQ(PictureShown(frmMain->ShpBoll1), "BOLL6");
    // The last item of ComboBox4 is index 3, which gives a step of 16.
    EXPECT_EQ(P2Speed, 16);
    EXPECT_EQ(frmMain->SB->Width(), 193);
    EXPECT_TRUE(frmMain->Timer2->Enabled());
}

struct Closer {
    const char* name;
    // Runs inside the modal loop and has to end it by itself.
    std::function<void(QWidget* dialog)> close;
};

TEST_F(Options, OkEnterAndCloseButtonKeepTheChanges)
{
    // Enter is sent to whatever control has the focus and not to OK directly, so it tests that the
    // default button receives it from there.
    const Closer closers[] = {
        {"OK", [](QWidget*) { QTest::mouseClick(AboutBox1->OKButton->Widget(), Qt::LeftButton); }},
        {"Enter", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"close button", [](QWidget* dialog) { dialog->close(); }},
    };
    // Counts 2, 3, 4 over the rounds, giving BOLL3, BOLL4 and BOLL5 with speed items 0, 1 and 2.
    // Each round expects new values, so what an earlier round left behind cannot satisfy it.
    int colour = 2;
    for (const Closer& closer : closers) {
        SCOPED_TRACE(closer.name);
        // Closes the dialog if the way under test did not.
        QTimer fallback;
        fallback.setSingleShot(true);
        bool fellBack = false;
        QObject::connect(&fallback, &QTimer::timeout, [&fellBack] {
            fellBack = true;
            AboutBox1->OKButton->Click();
        });
        // InDialog is not used here because it clicks OK on a dialog that is still open, which
        // would hide a way of closing that failed.
        WhenModalOpens([&](QWidget* dialog) {
            Pick(AboutBox1->ComboBox1, colour);
            Pick(AboutBox1->ComboBox3, colour - 2);
            closer.close(dialog);
            // Started after the attempt to close. If that worked, the menu call returns and the
            // timer is destroyed at the end of the round before its three seconds are up.
            fallback.start(3000);
        });
        frmMain->mnuGameOptionsClick(frmMain->mnuGameOptions);
        EXPECT_FALSE(fellBack);
        EXPECT_FALSE(AboutBox1->Widget()->isVisible());
        EXPECT_EQ(PictureShown(frmMain->ShpBoll1), kBalls[colour]);
        // The steps for speed items 0 to 2, so the last round, with `colour` at 4, expects 8.
        const int steps[] = {2, 4, 8};
        EXPECT_EQ(P1Speed, steps[colour - 2]);
        ++colour;
    }
}

} // namespace
