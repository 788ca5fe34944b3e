// SPDX-License-Identifier: MIT
// The test desktop put together from its parts, each handed those it asks or drives.
#include "support/desktop/Desktop.h"

namespace e2e {

Desktop::Desktop(QSize screen, WindowManager wm)
    : XServer(screen)
    // A part that takes the server alone would take the desktop for one of its own kind to copy: it is handed the
    // server itself.
    , DesktopSession(static_cast<const XServer&>(*this))
    , WindowManagerProcess(wm, *this, *this)
    , WaylandCompositor(*this, *this)
    , ProgramUnderTest(*this, *this, *this)
    , Input(static_cast<const XServer&>(*this))
    , WindowRequests(static_cast<const XServer&>(*this))
    , ProgramWindows(*this, *this, *this)
    , WindowProperties(static_cast<const XServer&>(*this))
    , KeyboardFocus(*this, *this)
    , WindowFrames(*this, *this, *this, *this)
{
}

} // namespace e2e
