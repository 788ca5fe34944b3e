// SPDX-License-Identifier: MIT
// The test desktop's input and what it reads back: keys and clicks by xdotool; the program's windows and their
// properties from WindowTree.cpp and WindowProperty.cpp; screenshots in ScreenGrab.cpp, or under weston by
// ImageMagick's import.
#include "support/Desktop.h"
#include "support/DesktopDetail.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace e2e {

using namespace detail;
using Clock = std::chrono::steady_clock;

// The keys go out in one xdotool call and are pressed in list order, each a key name or a chord
// such as alt+g. No window is named, so they reach whichever window holds the keyboard; a caller
// has to make sure of the focus first, as Game::awaitSplashKeyboard does for the splash.
void Desktop::key(const QStringList& keys, int delayMs)
{
    tool(QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + keys);
}

// Sends the text character by character, where key() sends named keys and chords. It too goes to
// the window that has the keyboard, with 60 ms between keystrokes.
void Desktop::type(const QString& text)
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
}

void Desktop::click(QPoint at, int button, int times)
{
    // The click is built once because both ways below end with it. With times 2 it is a double
    // click, its presses 20 ms apart.
    const QStringList press{QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
        QStringLiteral("--delay"), QStringLiteral("20"), QString::number(button)};
    // xdotool's --sync waits for the pointer to move, and one already at the point never does: that wait ends only
    // after 15 seconds. So a pointer already in place is only clicked.
    if (pointer() == at) {
        tool(QStringLiteral("xdotool"), press);
        return;
    }
    // xdotool runs chained commands in order, so the click follows in the same call only after
    // --sync has seen the pointer arrive.
    tool(QStringLiteral("xdotool"),
        QStringList{
            QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())}
            + press);
}

void Desktop::movePointer(QPoint to)
{
    if (pointer() != to)
        tool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(to.x()), QString::number(to.y())});
}

// Button 1 stays down after xdotool exits, so a drag is holdButton(true), movePointer(),
// holdButton(false). Every press needs its release, or later clicks meet a button already held.
void Desktop::holdButton(bool down)
{
    tool(QStringLiteral("xdotool"),
        {down ? QStringLiteral("mousedown") : QStringLiteral("mouseup"), QStringLiteral("1")});
}

QPoint Desktop::pointer() { return pointerOn(display_); }

QImage Desktop::screenshot(unsigned long window)
{
    if (waylandSocket_.isEmpty())
        return grabWindow(display_, window);
    // Weston's output, read over an X connection of the tests' own as quickly as the tests look, once showed a frame
    // seconds old, with the splash window long closed still on it (1 run in 8 side by side, cause unknown): there
    // the screen is read by ImageMagick's import, whose pace these tests have always passed at.
    const Run result = run(QStringLiteral("import"),
        {QStringLiteral("-silent"), QStringLiteral("-window"),
            window ? QStringLiteral("0x%1").arg(window, 0, 16) : QStringLiteral("root"), QStringLiteral("-depth"),
            QStringLiteral("8"), QStringLiteral("ppm:-")});
    // Both checks are needed: import can fail with an exit code, or end well and still leave bytes
    // that do not decode as a PPM.
    QImage shot;
    if (result.code != 0 || !shot.loadFromData(result.bytes, "PPM"))
        fail(QStringLiteral("import cannot take a screenshot: ") + result.errors);
    // sameInside() in Game.cpp reads scan lines as QRgb, which holds only for 32 bits a pixel.
    return shot.convertToFormat(QImage::Format_RGB32);
}

// The name is matched as a pattern, so callers wanting an exact title anchor it, as in ^Options$.
// Windows that close during the search are left out, and an empty list is an ordinary answer that
// polling callers simply ask for again.
std::vector<Window> Desktop::windows(const QString& name)
{
    const qint64 pid = programId();
    if (pid <= 0)
        return {};
    // The program's own windows, found by the process id that Qt puts on each; at any depth, since a window
    // manager reparents them into its frames.
    std::vector<Window> found;
    for (const unsigned long id : searchWindows(display_, {pid, name})) {
        if (id == root_)
            continue;
        if (std::optional<Window> w = window(id))
            found.push_back(*w);
    }
    return found;
}

std::optional<Window> Desktop::window(unsigned long id)
{
    // A window may close between the search and these questions; then it is simply no longer there.
    const std::optional<WindowFacts> facts = describeWindow(display_, id);
    if (!facts)
        return std::nullopt;
    return Window{id, facts->name, facts->geometry};
}

// Returns bare ids, because window() describes windows of display_ only and this may ask another X
// server.
std::vector<unsigned long> Desktop::programWindowsOn(const QString& display)
{
    return searchWindows(display, {programId()});
}

// An empty display means the test desktop's own. Window 0 stands for the root window, which is how
// stacking() reads the manager's list.
std::optional<QStringList> Desktop::property(unsigned long window, const QString& name, const QString& display)
{
    return readProperty(display.isEmpty() ? display_ : display, window, name);
}

// The first three values are the flags, the functions and the decorations. A shorter property
// counts as none, while a value that is not a number fails the test through number().
std::optional<MotifHints> Desktop::motifHints(unsigned long window)
{
    const std::optional<QStringList> values = property(window, QStringLiteral("_MOTIF_WM_HINTS"));
    if (!values || values->size() < 3)
        return std::nullopt;
    return MotifHints{static_cast<unsigned>(number(values->at(0))), static_cast<unsigned>(number(values->at(1))),
        static_cast<unsigned>(number(values->at(2)))};
}

// 0 means that the window names no owner, whether the property is absent or empty.
unsigned long Desktop::transientFor(unsigned long window, const QString& display)
{
    const std::optional<QStringList> values = property(window, QStringLiteral("WM_TRANSIENT_FOR"), display);
    return values && !values->isEmpty() ? number(values->front()) : 0;
}

std::optional<QMargins> Desktop::frameExtents(unsigned long window)
{
    const std::optional<QStringList> values = property(window, QStringLiteral("_NET_FRAME_EXTENTS"));
    if (!values || values->size() != 4)
        return std::nullopt;
    // Left, right, top, bottom.
    return QMargins(
        int(number(values->at(0))), int(number(values->at(2))), int(number(values->at(1))), int(number(values->at(3))));
}

// Without a manager nothing is framed and the window's own geometry is the whole. With one,
// nullopt means the extents are not reported, which may be only for now: frameOffCentre() asks
// again, uncoveredPointOfMain() falls back to the geometry. A 400x300 window at 100,100 with
// extents 1, 1, 24, 1 has a frame of 402x325 at 99,76.
std::optional<QRect> Desktop::frame(const Window& w)
{
    if (wm_ == WindowManager::None)
        return w.geometry;
    const std::optional<QMargins> extents = frameExtents(w.id);
    if (!extents)
        return std::nullopt;
    return w.geometry.marginsAdded(*extents);
}

// The manager keeps this list on the root window, ordered from the bottom window to the top one;
// stackedAbove() depends on that order.
std::vector<unsigned long> Desktop::stacking()
{
    std::vector<unsigned long> ids;
    if (const std::optional<QStringList> values = property(0, QStringLiteral("_NET_CLIENT_LIST_STACKING")))
        for (const QString& v : *values)
            ids.push_back(number(v));
    return ids;
}

bool Desktop::stackedAbove(unsigned long upper, unsigned long lower)
{
    const std::vector<unsigned long> order = stacking();
    const auto u = std::find(order.begin(), order.end(), upper);
    const auto l = std::find(order.begin(), order.end(), lower);
    // A window missing from the list makes this false, so false does not prove that the other
    // window is on top. Swap the arguments to test for that.
    return u != order.end() && l != order.end() && u > l;
}

std::optional<QPointF> Desktop::frameOffCentre(unsigned long id)
{
    // Kept outside the wait so that the last measurement survives a timeout. It stays empty only
    // if no frame was ever read, which lets the caller tell a frame off centre from one never
    // reported.
    std::optional<QPointF> off;
    waitUntil([&] {
        const std::optional<Window> w = window(id);
        const std::optional<QRect> whole = w ? frame(*w) : std::nullopt;
        if (!whole)
            return false;
        // Halves are taken as doubles so that odd sizes are not cut. On a 1280x800 screen, a
        // 402x325 frame at 439,238 has its centre at 640,400.5 and so lies 0,0.5 off.
        off = QPointF(whole->x() + whole->width() / 2.0, whole->y() + whole->height() / 2.0)
            - QPointF(screen_.width() / 2.0, screen_.height() / 2.0);
        return std::abs(off->x()) <= 2 && std::abs(off->y()) <= 2;
    });
    return off;
}

void Desktop::expectFrameCentred(unsigned long id, const std::string& what)
{
    const std::optional<QPointF> off = frameOffCentre(id);
    if (!off) {
        ADD_FAILURE() << nameOf(wm_) << " never reports the frame of the " << what;
        return;
    }
    // Read again for the message only; the verdict rests on the offset already measured. If the
    // window has gone meanwhile, the message shows 0x0 at 0,0.
    QRect whole;
    if (const std::optional<Window> now = window(id))
        whole = frame(*now).value_or(QRect());
    const std::string where = "; the frame is " + std::to_string(whole.width()) + "x" + std::to_string(whole.height())
        + " at " + std::to_string(whole.x()) + "," + std::to_string(whole.y());
    EXPECT_LE(std::abs(off->x()), 2.0) << "the " << what << "'s frame centre lies " << off->x()
                                       << " px right of the screen's (negative: left)" << where;
    EXPECT_LE(std::abs(off->y()), 2.0) << "the " << what << "'s frame centre lies " << off->y()
                                       << " px below the screen's (negative: above)" << where;
}

std::optional<Window> Desktop::waitForWindow(const QString& name, std::chrono::milliseconds deadline)
{
    std::optional<Window> found;
    waitUntil(
        [&] {
            const std::vector<Window> all = windows(name);
            if (!all.empty())
                found = all.front();
            // A program that has ended will open no more windows, so the wait stops at once and
            // the result stays empty.
            return found.has_value() || !programRunning();
        },
        deadline);
    return found;
}

bool Desktop::viewable(unsigned long window) { return isViewable(display_, window); }

void Desktop::minimize(unsigned long window)
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(window)});
}

// Asks the window manager to bring the window forward, so it needs one that answers; focus() below
// sets the X input focus directly.
void Desktop::activate(unsigned long window)
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(window)});
}

void Desktop::focus(unsigned long window)
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QString::number(window)});
}

unsigned long Desktop::focusWindow(const QString& display)
{
    return focusedClient(display.isEmpty() ? display_ : display);
}

// An estimate from the frame, taking the button to sit at the right end of the title bar and to be
// about as wide as the bar is high. For a frame of 402x325 at 99,76 with extents 1, 1, 24, 1 it
// gives 485,88.
std::optional<QPoint> Desktop::closeButton(const Window& w)
{
    const std::optional<QMargins> extents = frameExtents(w.id);
    if (!extents)
        return std::nullopt;
    const QRect whole = w.geometry.marginsAdded(*extents);
    const int title = std::max(extents->top(), 1);
    return QPoint(whole.right() - extents->right() - title / 2 - 2, whole.top() + title / 2);
}

// The manager passes the wish on, so the program can handle the close itself; destroyWindow()
// takes the window away without asking it.
void Desktop::closeByManager(unsigned long window)
{
    tool(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-c"), QStringLiteral("0x%1").arg(window, 0, 16)});
}

void Desktop::rollUp(unsigned long window, bool up)
{
    tool(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-r"), QStringLiteral("0x%1").arg(window, 0, 16), QStringLiteral("-b"),
            up ? QStringLiteral("add,shaded") : QStringLiteral("remove,shaded")});
}

void Desktop::destroyWindow(unsigned long window)
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowclose"), QString::number(window)});
}

} // namespace e2e
