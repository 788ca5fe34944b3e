// SPDX-License-Identifier: MIT
// The program's windows with their frames: the frame extents added, the frame's centre measured against the
// screen's, the close button found in the title bar.
#include "support/desktop/WindowFrames.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace e2e {

// Turns the extents that the window manager reports into whole-frame rectangles, and derives the
// frame's centre and the close button from them. The four collaborators are held by reference, so
// each must outlive this object. One call of frame() is a single reading, while frameOffCentre()
// repeats it on a freshly looked-up window until the frame is centred or the wait ends.
WindowFrames::WindowFrames(const XServer& server, const WindowManagerProcess& manager,
    const WindowProperties& properties, const ProgramWindows& windows)
    : server_(server)
    , manager_(manager)
    , properties_(properties)
    , windows_(windows)
{
}

std::optional<QRect> WindowFrames::frame(const Window& w) const
{
    if (manager_.windowManager() == WindowManager::None)
        return w.geometry;
    const std::optional<QMargins> extents = properties_.frameExtents(w.id);
    if (!extents)
        return std::nullopt;
    return w.geometry.marginsAdded(*extents);
}

std::optional<QPointF> WindowFrames::frameOffCentre(unsigned long id) const
{
    const QSize screen = server_.screenSize();
    // Set outside the wait so that the last measurement survives a timeout: a frame that stays off
    // centre is reported with its offset, and nothing is returned only if no frame was ever read.
    std::optional<QPointF> off;
    waitUntil([&] {
        const std::optional<Window> w = windows_.window(id);
        const std::optional<QRect> whole = w ? frame(*w) : std::nullopt;
        if (!whole)
            return false;
        off = QPointF(whole->x() + whole->width() / 2.0, whole->y() + whole->height() / 2.0)
            - QPointF(screen.width() / 2.0, screen.height() / 2.0);
        return std::abs(off->x()) <= 2 && std::abs(off->y()) <= 2;
    });
    return off;
}

void WindowFrames::expectFrameCentred(unsigned long id, const std::string& what) const
{
    const std::optional<QPointF> off = frameOffCentre(id);
    if (!off) {
        ADD_FAILURE() << nameOf(manager_.windowManager()) << " never reports the frame of the " << what;
        return;
    }
    // Read anew after the wait, for the message alone; the checks below use the offset measured
    // before. A window gone by now shows as 0x0 at 0,0.
    QRect whole;
    if (const std::optional<Window> now = windows_.window(id))
        whole = frame(*now).value_or(QRect());
    const std::string where = "; the frame is " + std::to_string(whole.width()) + "x" + std::to_string(whole.height())
        + " at " + std::to_string(whole.x()) + "," + std::to_string(whole.y());
    EXPECT_LE(std::abs(off->x()), 2.0) << "the " << what << "'s frame centre lies " << off->x()
                                       << " px right of the screen's (negative: left)" << where;
    EXPECT_LE(std::abs(off->y()), 2.0) << "the " << what << "'s frame centre lies " << off->y()
                                       << " px below the screen's (negative: above)" << where;
}

std::optional<QPoint> WindowFrames::closeButton(const Window& w) const
{
    const std::optional<QMargins> extents = properties_.frameExtents(w.id);
    if (!extents)
        return std::nullopt;
    const QRect whole = w.geometry.marginsAdded(*extents);
    const int title = std::max(extents->top(), 1);
    // QRect::right() is the last pixel inside, x + width - 1. A frame at 100,50 that is 410 wide,
    // with extents of 24 at the top and 5 at the right, gives 509 - 5 - 12 - 2 = 490 across and 50
    // + 12 = 62 down.
    return QPoint(whole.right() - extents->right() - title / 2 - 2, whole.top() + title / 2);
}

} // namespace e2e
