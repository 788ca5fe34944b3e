// SPDX-License-Identifier: MIT
// Where the keyboard is, read from the pixels: the focused button, check box and combo box
// of each window look different from the same control without the focus, and each window's
// default button from the same button drawn as an ordinary one.
#include "support/unit/Fixture.h"

#include "vcl/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace vcl;

namespace {

using FocusShown = ProgramTest;

enum class Window { Options, About, Splash, Confirm };

// Opens the window modally, runs `use` in its loop, then closes it.
void InWindow(Window window, const std::function<void(QWidget*)>& use)
{
    bool opened = false;
    ProgramTest::WhenModalOpens([&](QWidget* modal) {
        opened = true;
        use(modal);
        switch (window) {
        case Window::Options: AboutBox1->OKButton->Click(); break;
        case Window::About: AboutBox->OKButton->Click(); break;
        case Window::Splash: AboutBox2->OKButton->Click(); break;
        case Window::Confirm:
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("&No"))
                    button->click();
            break;
        }
    });
    switch (window) {
    case Window::Options: frmMain->mnuGameOptionsClick(frmMain->mnuGameOptions); break;
    case Window::About: frmMain->mnuAboutBlobrushClick(frmMain->mnuAboutBlobrush); break;
    case Window::Splash: AboutBox2->ShowModal(); break;
    case Window::Confirm: MessageDlgYesNo(QStringLiteral("Player 1 wins! Play again?")); break;
    }
    EXPECT_TRUE(opened);
}

// The control as drawn, less any text field inside it: a text cursor blinks there, and
// the indicator asked for is the style's, round the field.
QImage Look(QWidget* control)
{
    QCoreApplication::processEvents();
    QImage image = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (auto* box = qobject_cast<QComboBox*>(control))
        if (QLineEdit* edit = box->lineEdit()) {
            QPainter painter(&image);
            painter.fillRect(edit->geometry(), Qt::magenta);
        }
    return image;
}

struct FocusCase {
    const char* name;
    Window window;
    // The control that takes the focus, and one that takes it away.
    std::function<QWidget*(QWidget* modal)> control;
    std::function<QWidget*(QWidget* modal)> elsewhere;
};

const FocusCase kFocusCases[] = {
    {"OptionsComboBox", Window::Options, [](QWidget*) { return AboutBox1->ComboBox1->Widget(); },
        [](QWidget*) { return AboutBox1->ComboBox2->Widget(); }},
    {"OptionsCheckBox", Window::Options, [](QWidget*) { return AboutBox1->CheckBox1->Widget(); },
        [](QWidget*) { return AboutBox1->ComboBox6->Widget(); }},
    {"OptionsOK", Window::Options, [](QWidget*) { return AboutBox1->OKButton->Widget(); },
        [](QWidget*) { return AboutBox1->CheckBox1->Widget(); }},
    {"AboutOK", Window::About, [](QWidget*) { return AboutBox->OKButton->Widget(); },
        [](QWidget*) { return AboutBox->Memo1->Widget(); }},
    {"ConfirmYes", Window::Confirm, [](QWidget* box) { return ButtonOf(box, QStringLiteral("&Yes")); },
        [](QWidget* box) { return ButtonOf(box, QStringLiteral("&No")); }},
    {"ConfirmNo", Window::Confirm, [](QWidget* box) { return ButtonOf(box, QStringLiteral("&No")); },
        [](QWidget* box) { return ButtonOf(box, QStringLiteral("&Yes")); }},
};

void PrintTo(const FocusCase& row, std::ostream* out) { *out << row.name; }

class FocusTable : public ProgramTest, public testing::WithParamInterface<FocusCase> { };

// Focus put there as a click or the window's opening puts it, not by Tab: the indicator
// shows from the start, not only once a key has moved the focus.
TEST_P(FocusTable, FocusedControlLooksDifferent)
{
    const FocusCase& row = GetParam();
    ShowPastSplash();
    InWindow(row.window, [&](QWidget* modal) {
        QWidget* control = row.control(modal);
        QWidget* elsewhere = row.elsewhere(modal);
        ASSERT_TRUE(control && elsewhere);
        elsewhere->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !control->hasFocus(); }));
        const QImage without = Look(control);
        control->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }));
        EXPECT_NE(Look(control), without) << "the focus does not show on " << row.name;
    });
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FocusTable, testing::ValuesIn(kFocusCases), [](const auto& test) { return std::string(test.param.name); });

struct DefaultCase {
    const char* name;
    Window window;
    std::function<QPushButton*(QWidget* modal)> button;
};

const DefaultCase kDefaultCases[] = {
    {"Options", Window::Options, [](QWidget*) { return qobject_cast<QPushButton*>(AboutBox1->OKButton->Widget()); }},
    {"About", Window::About, [](QWidget*) { return qobject_cast<QPushButton*>(AboutBox->OKButton->Widget()); }},
    {"Splash", Window::Splash, [](QWidget*) { return qobject_cast<QPushButton*>(AboutBox2->OKButton->Widget()); }},
    {"Confirm", Window::Confirm, [](QWidget* box) { return ButtonOf(box, QStringLiteral("&Yes")); }},
};

void PrintTo(const DefaultCase& row, std::ostream* out) { *out << row.name; }

class DefaultTable : public ProgramTest, public testing::WithParamInterface<DefaultCase> { };

// As the window opens, its default button is drawn as the default, not as any button.
TEST_P(DefaultTable, DefaultButtonIsMarked)
{
    const DefaultCase& row = GetParam();
    if (row.window != Window::Splash)
        ShowPastSplash();
    InWindow(row.window, [&](QWidget* modal) {
        QPushButton* button = row.button(modal);
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isDefault());
        const QImage marked = Look(button);
        button->setDefault(false);
        const QImage plain = Look(button);
        button->setDefault(true);
        EXPECT_NE(marked, plain) << "the default button of " << row.name << " looks like any other";
    });
}

INSTANTIATE_TEST_SUITE_P(Windows, DefaultTable, testing::ValuesIn(kDefaultCases),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
