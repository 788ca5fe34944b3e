// SPDX-License-Identifier: MIT
// The bookkeeping of modal windows (internal): which are open, which window a new one
// belongs to, and the one way a modal message box runs.
#pragma once

#include <QPointer>
#include <QWidget>

class QMessageBox;

namespace vcl {

// Keeps a modal window on the list of open ones while its loop runs. It ends once the
// window is hidden, when the windows it blocked take keys again: the keyboard goes back
// to `owner`, the window it belonged to, also where no window manager hands it back, and
// Qt is told where the X focus went meanwhile, which a window manager may have moved to
// a blocked window.
class ModalScope {
public:
    ModalScope(QWidget* window, QWidget* owner);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    QPointer<QWidget> owner_;
};

// The window a modal window opening now belongs to: the innermost open modal window,
// else the main window while it is on the screen. The splash, shown before the main
// window is, belongs to none.
QWidget* OwnerForModal();

// Whether a modal window is on the screen.
bool ModalOpen();

// Readies the program for a modal window opening now and says which window it belongs to
// (as OwnerForModal). A drop-down left open would keep the keyboard and could open more
// windows from beneath the modal one, so every menu closes first.
QWidget* OpenModal();

// Runs a message box made with OpenModal()'s window as its parent: modal to the whole
// program, its frame placed, its loop run until it is answered.
void RunModalBox(QMessageBox& box);

} // namespace vcl
