// SPDX-License-Identifier: MIT
// The modal windows open now, innermost last: forms, the "Confirm" box and the error box alike.
#include "vcl/Modal.h"

#include "vcl/Forms.h"
#include "vcl/Frame.h"
#include "vcl/TitleBar.h"
#include "vcl/X11.h"

#include <QApplication>
#include <QMessageBox>

#include <vector>

namespace vcl {

namespace {

// A stack that ModalScope pushes and pops. An entry stays until its scope ends, even when its
// window is already hidden or destroyed, so readers test the pointer, which a destroyed window
// leaves null, and then the visibility.
std::vector<QPointer<QWidget>> openModals;

} // namespace

ModalScope::ModalScope(QWidget* window, QWidget* owner)
    : owner_(owner)
{
    openModals.emplace_back(window);
}

ModalScope::~ModalScope()
{
    // This removes the last entry without looking at whose it is, so scopes must end in the
    // reverse order of their making, as nested local variables do.
    openModals.pop_back();
    if (owner_ && owner_->isVisible())
        owner_->activateWindow();
    x11::ResyncFocus();
}

QWidget* OwnerForModal()
{
    for (auto it = openModals.rbegin(); it != openModals.rend(); ++it)
        if (*it && (*it)->isVisible())
            return *it;
    if (Application && Application->MainForm()) {
        QWidget* main = Application->MainForm()->Widget();
        if (main && main->isVisible())
            return main;
    }
    return nullptr;
}

bool ModalOpen()
{
    for (const QPointer<QWidget>& window : openModals)
        if (window && window->isVisible())
            return true;
    return false;
}

QWidget* OpenModal()
{
    // Closing one popup can leave another active, as with a submenu and its menu; the limit of 16
    // ends the loop if a popup refuses to close.
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
    }
    return OwnerForModal();
}

void RunModalBox(QMessageBox& box)
{
    if (TitleBar* bar = TitleBar::Give(&box)) {
        bar->SetButtons(true, false);
        // The box lays its contents out below the bar.
        box.setContentsMargins(0, bar->height(), 0, 0);
    }
    box.setWindowModality(Qt::ApplicationModal);
    PlaceFrame(&box);
    // Declared before the loop runs, so the box counts as open throughout exec() and leaves the
    // list on return.
    ModalScope scope(&box, box.parentWidget());
    box.exec();
}

} // namespace vcl
