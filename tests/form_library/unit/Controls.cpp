// SPDX-License-Identifier: MIT
// The form library's controls under the mouse and the keys: the About memo drags no text,
// and leaving a combo box is no choice.
#include "support/unit/Fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <functional>

using namespace vcl;

namespace {

using Controls = ProgramTest;

// ---------------------------------------------------------------------------------
// The About memo

// A press on selected text starts a new selection, as anywhere else in the memo, and
// drags nothing; the box still takes the keyboard afterwards: Tab from the memo, which
// keeps Return, to OK, and Enter there.
TEST_F(Controls, PressOnSelectedMemoTextSelectsAnewAndDragsNothing)
{
    ShowPastSplash();
    bool answered = false;
    WhenModalOpens([&](QWidget*) {
        QPlainTextEdit* memo = AboutBox->Memo1->Edit();
        QWidget* view = memo->viewport();
        memo->selectAll();
        memo->verticalScrollBar()->setValue(0);
        const QTextBlock second = memo->document()->findBlockByNumber(2);
        const QTextBlock fourth = memo->document()->findBlockByNumber(4);
        QTextCursor at(second);
        at.setPosition(second.position() + 3);
        const QPoint from = memo->cursorRect(at).center();
        at.setPosition(fourth.position() + 10);
        const QPoint to = memo->cursorRect(at).center();

        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);

        QTest::mouseMove(view, from + QPoint(30, 0));
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);

        const QTextCursor selected = memo->textCursor();
        EXPECT_EQ(selected.selectionStart(), second.position() + 3) << "the press did not start a new selection";
        EXPECT_EQ(selected.selectionEnd(), fourth.position() + 10);
        EXPECT_EQ(memo->toPlainText().size(), AboutBox->Memo1->Lines().join(QLatin1Char('\n')).size())
            << "the text changed";

        // The keyboard reaches the box once its window is active, which a busy machine may take a moment to do.
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::focusWindow() == AboutBox->Widget()->windowHandle(); }, 5000))
            << "the About box never gets the keyboard";
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        answered = AboutBox->ModalResult() == mrOk;
        if (!answered)
            AboutBox->SetModalResult(mrCancel);
    });
    AboutBox->ShowModal();
    EXPECT_TRUE(answered) << "Tab and Enter did not close the box after the press on the memo";
}

// ---------------------------------------------------------------------------------
// Leaving a combo box

struct Leave {
    const char* name;
    std::function<void(QWidget* dialog)> leave;
};
void PrintTo(const Leave& leave, std::ostream* out) { *out << leave.name; }

const Leave kLeaves[] = {
    {"Tab", [](QWidget* dialog) { ProgramTest::PressKey(dialog, Qt::Key_Tab, Qt::NoModifier); }},
    {"ShiftTab", [](QWidget* dialog) { ProgramTest::PressKey(dialog, Qt::Key_Backtab, Qt::ShiftModifier); }},
    {"Enter",
        [](QWidget* dialog) { ProgramTest::PressKey(dialog, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }},
    {"ClickOnOk", [](QWidget*) { QTest::mouseClick(AboutBox1->OKButton->Widget(), Qt::LeftButton); }},
    {"WindowDeactivated",
        [](QWidget* dialog) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(QApplication::focusWidget(), &out);
            QEvent deactivate(QEvent::WindowDeactivate);
            QApplication::sendEvent(dialog, &deactivate);
        }},
};

class LeavingAComboBox : public ProgramTest, public ::testing::WithParamInterface<Leave> { };

// The size box shows "Large" with no item selected: leaving it chooses nothing, so the
// balls stay on row 416 instead of going to the row 408 that choosing "Large" gives.
TEST_P(LeavingAComboBox, IsNoChoice)
{
    ShowPastSplash();
    WhenModalOpens([&](QWidget* dialog) {
        AboutBox1->ComboBox6->Widget()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([] { return AboutBox1->ComboBox6->Widget()->hasFocus(); }, kDeadlineMs));
        GetParam().leave(dialog);
        EXPECT_EQ(AboutBox1->ComboBox6->ItemIndex(), -1);
        EXPECT_EQ(AboutBox1->ComboBox6->Text(), QStringLiteral("Large"));
        if (AboutBox1->Widget()->isVisible())
            AboutBox1->SetModalResult(mrOk);
    });
    AboutBox1->ShowModal();
    EXPECT_EQ(frmMain->ShpBoll1->Top(), 416);
    EXPECT_EQ(frmMain->ShpBoll2->Top(), 416);

    // Choosing from the list is a choice: Down picks "Small" from the closed box.
    WhenModalOpens([&](QWidget*) {
        AboutBox1->ComboBox6->Widget()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(AboutBox1->ComboBox6->Widget(), Qt::Key_Down);
        AboutBox1->SetModalResult(mrOk);
    });
    AboutBox1->ShowModal();
    EXPECT_EQ(frmMain->ShpBoll1->Top(), 208);
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, LeavingAComboBox, ::testing::ValuesIn(kLeaves),
    [](const ::testing::TestParamInfo<Leave>& test) { return std::string(test.param.name); });

} // namespace
