// SPDX-License-Identifier: MIT
// Where the program speaks to no X server (Windows, and systems without XCB): the X11
// side of the form library does nothing.
#include "vcl/X11.h"

namespace vcl::x11 {

bool Active() { return false; }
void SetMotifHints(QWidget*, unsigned, unsigned) { }
std::optional<QMargins> FrameExtents(QWidget*) { return std::nullopt; }
bool ManagerRuns(QWidget*) { return false; }
void WatchDestroy(QWidget*, std::function<void()>) { }
void Unwatch(QWidget*) { }
void ResyncFocus() { }

} // namespace vcl::x11
