// SPDX-License-Identifier: MIT
// The window managers that the test desktop can run on its X server, and the one it runs.
#pragma once

#include "support/desktop/DesktopSession.h"
#include "support/desktop/ProcessGroup.h"
#include "support/desktop/XServer.h"

#include <memory>
#include <ostream>
#include <string>

namespace e2e {

// The window manager a Desktop runs on its server, as players' desktops do. None leaves the bare server: windows
// stand where the program puts them, without frames. The others are the real programs (Debian packages mutter,
// kwin-x11 with kwin-style-breeze, xfwm4, openbox), each with a D-Bus session bus of its own that the program shares,
// without compositing where that can be switched off. Under them the program's windows are reparented into
// frames: Window::geometry stays the client's, WindowFrames::frame() adds the frame that the manager reports.
// LateFramer is the tests' own (support/LateFramer.cpp): it frames each window late and in two steps, and does
// nothing else.
enum class WindowManager { None, Mutter, KWin, Xfwm, Openbox, LateFramer };
std::string nameOf(WindowManager wm);
void PrintTo(WindowManager wm, std::ostream* out);

class WindowManagerProcess {
public:
    // Starts `wm` on the server in the session's environment, and waits until it manages the screen.
    WindowManagerProcess(WindowManager wm, const XServer& server, DesktopSession& session);

    WindowManager windowManager() const { return wm_; }

private:
    WindowManager wm_;
    std::unique_ptr<ProcessGroup> process_;
};

} // namespace e2e
