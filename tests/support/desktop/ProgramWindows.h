// SPDX-License-Identifier: MIT
// The program's windows on the test desktop: which it has mapped, what they are called, where they stand, and what
// the screen shows of them.
#pragma once

#include "support/desktop/ProgramUnderTest.h"
#include "support/desktop/Waiting.h"
#include "support/desktop/WaylandCompositor.h"
#include "support/desktop/XServer.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace e2e {

struct Window {
    unsigned long id = 0;
    QString name;
    QRect geometry; // on the screen, in device pixels; under a window manager the client area, without the frame
    // A window no window manager manages (override-redirect): a menu, a list or a tooltip.
    bool popup = false;
};

class ProgramWindows {
public:
    ProgramWindows(const XServer& server, const WaylandCompositor& compositor, ProgramUnderTest& program);

    // The whole screen as it shows; or, given a window, what that window holds, drawn by its program, whatever a
    // compositing window manager has put on the screen yet.
    QImage screenshot(unsigned long window = 0) const;
    // The program's mapped windows whose title matches the regular expression `name`: its top-level windows and
    // menus, under a window manager the client windows inside the frames.
    std::vector<Window> windows(const QString& name = QStringLiteral(".*")) const;
    // A window by its id, whoever's it is; nothing once it has gone.
    std::optional<Window> window(unsigned long id) const;
    // The program's mapped windows on another X server of this desktop (XWayland's), by id.
    std::vector<unsigned long> programWindowsOn(const QString& display) const;
    // Waits for a window of the program whose title matches `name`; none if the deadline passes or the program ends
    // first.
    std::optional<Window> waitForWindow(const QString& name, std::chrono::milliseconds deadline = kPatience);
    // Whether the window is on the screen: mapped, and not minimised away by a window manager.
    bool viewable(unsigned long window) const;

private:
    const XServer& server_;
    const WaylandCompositor& compositor_;
    ProgramUnderTest& program_;
};

} // namespace e2e
