// SPDX-License-Identifier: MIT
// Which modal window a window is, its form and its OK button, and whether it is open.
#include "program/random/ModalWindows.h"

namespace robustness {

// The forms' pointers are tested before use because a form may not exist yet. A message box is the
// end-of-match box only if both its title and its icon fit; any other message box counts as an
// error box.
Kind KindOf(const QWidget* window)
{
    if (AboutBox2 && window == AboutBox2->Widget())
        return Kind::Splash;
    if (AboutBox && window == AboutBox->Widget())
        return Kind::About;
    if (AboutBox1 && window == AboutBox1->Widget())
        return Kind::Options;
    if (auto* box = qobject_cast<const QMessageBox*>(window))
        return box->windowTitle() == QStringLiteral("Confirm") && box->icon() == QMessageBox::Question ? Kind::Confirm
                                                                                                       : Kind::ErrorBox;
    return Kind::Unknown;
}

TForm* FormOf(Kind kind)
{
    switch (kind) {
    case Kind::Splash: return AboutBox2;
    case Kind::About: return AboutBox;
    case Kind::Options: return AboutBox1;
    default: return nullptr;
    }
}

// The form of the kind must exist, since its pointer is followed untested; kinds without a form
// give null.
QPushButton* OkOf(Kind kind)
{
    switch (kind) {
    case Kind::Splash: return static_cast<QPushButton*>(AboutBox2->OKButton->Widget());
    case Kind::About: return static_cast<QPushButton*>(AboutBox->OKButton->Widget());
    case Kind::Options: return static_cast<QPushButton*>(AboutBox1->OKButton->Widget());
    default: return nullptr;
    }
}

bool IsOpen(const QWidget* window)
{
    if (!window || !window->isVisible())
        return false;
    // A message box or an unknown window has no form and so no result to look at: being visible is
    // enough.
    const TForm* form = FormOf(KindOf(window));
    return !form || form->ModalResult() == mrNone;
}

} // namespace robustness
