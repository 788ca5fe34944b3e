// SPDX-License-Identifier: MIT
// The windows as a screen reader meets them, through Qt's accessibility interfaces: each
// window's role and name, each combo box labelled by the label above it and described by
// its hint, and the field and the score labels saying what they are.
#include "support/unit/Fixture.h"

#include "vcl/Dialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <functional>
#include <ostream>

using namespace vcl;

namespace {

using Accessible = ProgramTest;

QAccessibleInterface* Of(TControl* control) { return QAccessible::queryAccessibleInterface(control->Widget()); }

// The widgets that label `control` to a screen reader.
std::vector<QObject*> LabelsOf(TControl* control)
{
    std::vector<QObject*> labels;
    for (const auto& [other, relation] : Of(control)->relations(QAccessible::Label))
        labels.push_back(other->object());
    return labels;
}

struct WindowCase {
    const char* name;
    std::function<TForm*()> form;
    QAccessible::Role role;
    const char* spoken;
    const char* title;
};

void PrintTo(const WindowCase& row, std::ostream* out) { *out << row.name; }

const WindowCase kWindows[] = {
    {"Main", [] { return static_cast<TForm*>(frmMain); }, QAccessible::Window, "Blobrush", "Blobrush"},
    {"About", [] { return static_cast<TForm*>(AboutBox); }, QAccessible::Dialog, "About Blobrush", "About Blobrush"},
    {"Options", [] { return static_cast<TForm*>(AboutBox1); }, QAccessible::Dialog, "Options", "Options"},
    // The splash shows no title, yet a screen reader names it.
    {"Splash", [] { return static_cast<TForm*>(AboutBox2); }, QAccessible::Dialog, "Blobrush", " "},
};

class WindowRoles : public ProgramTest, public testing::WithParamInterface<WindowCase> { };

TEST_P(WindowRoles, HasItsRoleAndName)
{
    const WindowCase& row = GetParam();
    TForm* form = row.form();
    QAccessibleInterface* window = Of(form);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->role(), row.role);
    EXPECT_EQ(window->text(QAccessible::Name), QString::fromLatin1(row.spoken));
    EXPECT_EQ(form->Caption(), QString::fromLatin1(row.title));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowRoles, testing::ValuesIn(kWindows), [](const auto& test) { return std::string(test.param.name); });

TEST_F(Accessible, ConfirmBoxIsAnAlertNamedConfirm)
{
    ShowPastSplash();
    bool seen = false;
    WhenModalOpens([&](QWidget* box) {
        seen = true;
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
        EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
        EXPECT_EQ(alert->text(QAccessible::Name), QStringLiteral("Confirm"));
        box->close();
    });
    MessageDlgYesNo(QStringLiteral("Player 2 wins! Play again?"));
    EXPECT_TRUE(seen);
}

// Three labels read "Speed" and two "Color": each box is labelled by the one above it,
// and told apart by its hint.
TEST_F(Accessible, EachComboBoxIsLabelledByItsLabelAndDescribedByItsHint)
{
    const TAboutBox1& d = *AboutBox1;
    const struct {
        TComboBox* box;
        TLabel* label;
        const char* hint;
    } rows[] = {
        {d.ComboBox1, d.lblOptP1Color, "Changes the color of Player1's ball"},
        {d.ComboBox2, d.lblOptP2Color, "Changes the color of Player2's ball"},
        {d.ComboBox3, d.lblOptP1Speed, "Changes Player1's speed"},
        {d.ComboBox4, d.lblOptP2Speed, "Changes Player2's speed"},
        {d.ComboBox5, d.lblOptScoutSpeed, "Changes the white ball's speed"},
        {d.ComboBox6, d.lblOptGameSize, "Changes the size of the play field"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hint);
        EXPECT_EQ(Of(row.box)->role(), QAccessible::ComboBox);
        EXPECT_EQ(LabelsOf(row.box), std::vector<QObject*>{row.label->Widget()});
        EXPECT_EQ(Of(row.box)->text(QAccessible::Description), QString::fromLatin1(row.hint));
    }
    EXPECT_EQ(Of(d.CheckBox1)->text(QAccessible::Description),
        QStringLiteral("The white ball starts changing direciton every two seconds"));
}

TEST_F(Accessible, FieldAndScoresSayWhatTheyAre)
{
    const TfrmMain& m = *frmMain;
    EXPECT_EQ(Of(m.SB)->text(QAccessible::Name), QStringLiteral("Play field"));
    const struct {
        TLabel* value;
        TLabel* heading;
        const char* description;
    } rows[] = {
        {m.lblPlayer1pts, m.lblPlayer1, "Player 1's score"},
        {m.lblPlayer2pts, m.lblPlayer2, "Player 2's score"},
        {m.lblGameEnds2, m.lblGameEnds1, "The score that wins the game"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.description);
        EXPECT_EQ(LabelsOf(row.value), std::vector<QObject*>{row.heading->Widget()});
        EXPECT_EQ(Of(row.value)->text(QAccessible::Description), QString::fromLatin1(row.description));
        // The number itself stays what is read first.
        EXPECT_EQ(Of(row.value)->text(QAccessible::Name), row.value->Caption());
    }
}

} // namespace
