// SPDX-License-Identifier: MIT
// The standard boxes: the "Confirm" question, and the error box that reports an error
// escaping an event handler.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

// The standard modal box: caption "Confirm", a question mark, "&Yes" (default, Enter)
// and "&No" (Esc), centred on the screen. Returns mrYes, mrNo, or mrCancel when the box
// is closed from its title bar.
TModalResult MessageDlgYesNo(const QString& message);

// The error box: the message, captioned with the application's title and marked with the
// error icon. The program goes on afterwards.
void ShowError(const QString& message);

} // namespace vcl
