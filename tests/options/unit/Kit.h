// SPDX-License-Identifier: MIT
// What the Options dialog's tests share: the pictures the balls may show, everything the
// dialog may write read back by name, picking and typing in its boxes as a user does, and
// the fixture that opens the dialog from the Game menu.
#pragma once

#include "support/unit/Fixture.h"

#include "game/GameState.h"
#include "res/Resources.h"
#include "vcl/Bitmap.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <map>
#include <string>

namespace options {

using namespace vcl;

inline const char* const kBalls[] = {"BOLL1", "BOLL2", "BOLL3", "BOLL4", "BOLL5", "BOLL6", "BOLL7"};

// The name of the carried picture that an image shows, "none" if it is none of them.
inline std::string PictureShown(TImage* image)
{
    for (const char* name : {"BOLL1", "BOLL2", "BOLL3", "BOLL4", "BOLL5", "BOLL6", "BOLL7", "SCOUT"})
        if (image->Picture()->Image() == CarriedPicture(name))
            return name;
    return "none";
}

// Everything that the dialog may write, and what it must leave alone, by name.
using State = std::map<std::string, std::string>;

inline State Now()
{
    State s;
    const TfrmMain& m = *frmMain;
    auto put = [&s](const std::string& key, int value) { s[key] = std::to_string(value); };
    put("P1Speed", P1Speed);
    put("P2Speed", P2Speed);
    put("ScoutDX", ScoutDX);
    put("ScoutDY", ScoutDY);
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
inline void ExpectFieldSize(State& s, int index)
{
    const int labelLeft = index == 0 ? 216 : 592;
    for (const char* label :
        {"lblGameEnds1", "lblGameEnds2", "lblPlayer1", "lblPlayer1pts", "lblPlayer2", "lblPlayer2pts"})
        s[std::string(label) + ".Left"] = std::to_string(labelLeft);
    s["ShpBoll1.Top"] = s["ShpBoll2.Top"] = index == 0 ? "208" : "408";
    s["SB.Width"] = index == 0 ? "193" : "569";
    s["SB.Height"] = index == 0 ? "277" : "485";
    s["frmMain.Width"] = index == 0 ? "324" : "710";
    s["frmMain.Height"] = index == 0 ? "336" : "545";
}

// Picks a list item as the user does: drops the list down and clicks the item.
inline void Pick(TComboBox* combo, int index)
{
    QComboBox* box = combo->Box();
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 2000));
    const QModelIndex item = box->model()->index(index, box->modelColumn());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
}

// Replaces the box's text by typing over it.
inline void Type(TComboBox* combo, const QString& text)
{
    QLineEdit* edit = combo->Box()->lineEdit();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

inline void ClickCheckBox() { QTest::mouseClick(AboutBox1->CheckBox1->Widget(), Qt::LeftButton, {}, QPoint(6, 8)); }

// Counts the pixels of a 32 x 32 ball at `place` in `grab` that differ from the picture
// drawn with its transparent colour showing `background`.
inline int BallMismatches(const QImage& grab, QPoint place, const char* picture, TColor background)
{
    const QImage ball = CarriedPicture(picture);
    const QRgb hole = ball.pixel(0, ball.height() - 1);
    int mismatches = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb expected = ball.pixel(x, y) == hole ? background : ball.pixel(x, y);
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
        bool opened = false;
        WhenModalOpens([&](QWidget* dialog) {
            opened = true;
            EXPECT_EQ(dialog, AboutBox1->Widget());
            use(dialog);
            if (dialog->isVisible())
                AboutBox1->OKButton->Click();
        });
        frmMain->mnuGameOptionsClick(frmMain->mnuGameOptions);
        EXPECT_TRUE(opened);
        EXPECT_FALSE(AboutBox1->Widget()->isVisible());
    }
};

} // namespace options
