// SPDX-License-Identifier: MIT
// A Wayland compositor on the test desktop's X server, once a test starts one: weston, with or without XWayland, or
// Mutter nested. The program then runs as its client.
#pragma once

#include "support/desktop/DesktopSession.h"
#include "support/desktop/ProcessGroup.h"
#include "support/desktop/XServer.h"

#include <QString>

#include <functional>
#include <memory>

namespace e2e {

class WaylandCompositor {
public:
    WaylandCompositor(const XServer& server, DesktopSession& session);

    // Starts weston on this server, its output window covering the screen, so that keys and clicks sent here reach
    // its clients and screenshots show its output. From then on startProgram runs the program as a client of that
    // compositor: WAYLAND_DISPLAY set, QT_QPA_PLATFORM unset, and DISPLAY naming weston's XWayland server
    // (`withXWayland`) or unset.
    void startWayland(bool withXWayland);
    // Mutter as the Wayland compositor instead, nested in a window covering this server's screen, without XWayland:
    // GNOME's compositor, which like weston leaves the title bars to its clients. It has a session bus of its own,
    // which the program shares.
    void startMutterWayland();
    // The compositor's socket in the runtime folder (WAYLAND_DISPLAY), empty while none runs.
    QString waylandSocket() const { return waylandSocket_; }
    // XWayland's display (":N"), once startWayland(true) has run.
    QString xwaylandDisplay() const { return xwaylandDisplay_; }

private:
    // Waits for the compositor just started to listen on its socket and show its output window, then lets the
    // pointer into that window.
    void awaitCompositor(const std::function<bool()>& ready);

    const XServer& server_;
    DesktopSession& session_;
    std::unique_ptr<ProcessGroup> compositor_;
    QString waylandSocket_;
    QString xwaylandDisplay_;
};

} // namespace e2e
