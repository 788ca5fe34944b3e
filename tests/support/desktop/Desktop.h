// SPDX-License-Identifier: MIT
// The test desktop that the end-to-end tests drive: the real program on a private X server, made of the parts below.
#pragma once

#include "support/desktop/DesktopSession.h"
#include "support/desktop/Input.h"
#include "support/desktop/KeyboardFocus.h"
#include "support/desktop/ProgramUnderTest.h"
#include "support/desktop/ProgramWindows.h"
#include "support/desktop/Waiting.h"
#include "support/desktop/WaylandCompositor.h"
#include "support/desktop/WindowFrames.h"
#include "support/desktop/WindowManagers.h"
#include "support/desktop/WindowProperties.h"
#include "support/desktop/WindowRequests.h"
#include "support/desktop/XServer.h"

#include <QSize>

namespace e2e {

// One Xvfb of its own, the program under test on it, and the tools that drive it; optionally a real window manager
// or a Wayland compositor on that server. Everything it started dies with it, and with the test process should
// that die first. A test calls the parts' methods on the desktop itself; each part's header says what it does.
// They start in the order listed, each given the parts before it, and end in the reverse order.
class Desktop : public XServer, // Xvfb, and the tools run on it
                public DesktopSession, // the runtime folder and the session bus
                public WindowManagerProcess, // the window manager, if any
                public WaylandCompositor, // weston or nested Mutter, once a test starts one
                public ProgramUnderTest, // the program: started, watched, ended
                public Input, // keys, text, clicks and the pointer
                public WindowRequests, // minimise, activate, focus, close, roll up, destroy
                public ProgramWindows, // the program's windows, and screenshots
                public WindowProperties, // Motif hints, transients, frame extents, stacking
                public KeyboardFocus, // where the keyboard is
                public WindowFrames { // frames, centring and close buttons
public:
    explicit Desktop(QSize screen = QSize(1024, 768), WindowManager wm = WindowManager::None);
};

} // namespace e2e
