// SPDX-License-Identifier: MIT
// The "Confirm" box and the error box, both Qt message boxes run modally.
#include "vcl/Dialogs.h"

#include "vcl/Modal.h"
#include "vcl/Style.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

namespace vcl {

void ShowError(const QString& message)
{
    QMessageBox box(OpenModal());
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setIcon(QMessageBox::Critical);
    box.setText(message);
    box.setStandardButtons(QMessageBox::Ok);
    ShowFocusAtOnce(&box);
    ShowFocusRect(qobject_cast<QPushButton*>(box.button(QMessageBox::Ok)));
    RunModalBox(box);
}

namespace {

// Tells a close from the title bar apart from the No button, which the stock box merges.
class ConfirmBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closedByFrame = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // A pressed button closes the box with its own answer already recorded.
        if (!clickedButton())
            closedByFrame = true;
        QDialog::closeEvent(event);
    }
};

} // namespace

TModalResult MessageDlgYesNo(const QString& message)
{
    ConfirmBox box(OpenModal());
    box.setWindowTitle(QStringLiteral("Confirm"));
    box.setIcon(QMessageBox::Question);
    box.setText(message);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    // The classic order, whatever the desktop's: the affirmative answer left of the negative one.
    if (auto* buttons = box.findChild<QDialogButtonBox*>())
        OverrideStyleHint(buttons, QStyle::SH_DialogButtonLayout, QDialogButtonBox::WinLayout);
    ShowFocusAtOnce(&box);
    ShowFocusRect(yes);
    ShowFocusRect(no);
    RunModalBox(box);
    if (box.closedByFrame)
        return mrCancel;
    if (box.clickedButton() == yes)
        return mrYes;
    if (box.clickedButton() == no)
        return mrNo;
    return mrCancel;
}

} // namespace vcl
