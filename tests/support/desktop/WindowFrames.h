// SPDX-License-Identifier: MIT
// The frames that the window manager puts round the program's windows on the test desktop: the whole window as the
// player sees it, whether it stands centred on the screen, and where its close button is.
#pragma once

#include "support/desktop/ProgramWindows.h"
#include "support/desktop/WindowManagers.h"
#include "support/desktop/WindowProperties.h"
#include "support/desktop/XServer.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <optional>
#include <string>

namespace e2e {

class WindowFrames {
public:
    WindowFrames(const XServer& server, const WindowManagerProcess& manager, const WindowProperties& properties,
        const ProgramWindows& windows);

    // The whole window as the player sees it, frame and title bar included: the client area plus its frame extents.
    // On the bare server, the window itself. Nothing while a window manager has not yet framed it.
    std::optional<QRect> frame(const Window& w) const;
    // How far the centre of the window's whole frame lies from the screen's centre, in pixels right and down. A
    // manager frames a window a moment after it maps, and a program may correct its place once it knows the frame:
    // this waits for the frame and for the centre to come within 2 pixels, as long as any deadline, before it reports.
    std::optional<QPointF> frameOffCentre(unsigned long window) const;
    // Expects the window's whole frame centred within 2 pixels, as frameOffCentre measures it; a failure names the
    // window as `what` and says where the frame stands.
    void expectFrameCentred(unsigned long window, const std::string& what) const;
    // Where the close button of the window's title bar is: at its right end, as wide as the title bar is high.
    // Nothing while the window manager has not framed the window.
    std::optional<QPoint> closeButton(const Window& w) const;

private:
    const XServer& server_;
    const WindowManagerProcess& manager_;
    const WindowProperties& properties_;
    const ProgramWindows& windows_;
};

} // namespace e2e
