// SPDX-License-Identifier: MIT
// The real program on a private X server: the servers, the keys and clicks, the windows and the screenshots.
#pragma once

#include "support/MotifHints.h"
#include "support/Process.h"

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class QCoreApplication;
class QTemporaryDir;

namespace e2e {

// Deadlines are generous: a loaded two-core machine may take seconds where an idle one takes milliseconds.
inline constexpr std::chrono::milliseconds kPatience{20000};
// Left alone on the small field, the balls meet the Scout often enough for 100 points in about half a minute; a slow
// machine may stretch the ticks.
inline constexpr std::chrono::milliseconds kWholeMatch{180000};

// Polls `holds` until it is true or the deadline passes; says whether it came true.
bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds deadline = kPatience);
// Asks `holds` every 50 ms for `span`, at least twice, and stops at the first no; says whether it held every time.
// A running game changes the field every 10 ms, so looks 50 ms apart see it move as surely as looks back to back,
// and leave the cores to the program.
bool holdsThroughout(const std::function<bool()>& holds, std::chrono::milliseconds span);

struct Window {
    unsigned long id = 0;
    QString name;
    QRect geometry; // on the screen, in device pixels; under a window manager the client area, without the frame
};

// The window manager a Desktop runs on its server, as players' desktops do. None leaves the bare server: windows
// stand where the program puts them, without frames. The others are the real programs (Debian packages mutter,
// kwin-x11 with kwin-style-breeze, xfwm4, openbox), each with a D-Bus session bus of its own that the program shares,
// without compositing where that can be switched off. Under them the program's windows are reparented into
// frames: Window::geometry stays the client's, frame() adds the frame that the manager reports. LateFramer is the
// tests' own (support/LateFramer.cpp): it frames each window late and in two steps, and does nothing else.
enum class WindowManager { None, Mutter, KWin, Xfwm, Openbox, LateFramer };
std::string nameOf(WindowManager wm);
void PrintTo(WindowManager wm, std::ostream* out);

// One Xvfb of its own, the program under test on it, and the tools that drive it; optionally a real window manager
// or a Wayland compositor on that server. Everything it started dies with it, and with the test process should
// that die first.
class Desktop {
public:
    explicit Desktop(QSize screen = QSize(1024, 768), WindowManager wm = WindowManager::None);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    QSize screenSize() const { return screen_; }
    WindowManager windowManager() const { return wm_; }
    // This desktop's X server (":N"), for a test that opens a connection of its own or runs a tool itself.
    QString display() const { return display_; }

    // Starts weston on this server, its output window covering the screen, so that keys and clicks sent here reach
    // its clients and screenshots show its output. From then on startProgram runs the program as a client of that
    // compositor: WAYLAND_DISPLAY set, QT_QPA_PLATFORM unset, and DISPLAY naming weston's XWayland server
    // (`withXWayland`) or unset.
    void startWayland(bool withXWayland);
    // Mutter as the Wayland compositor instead, nested in a window covering this server's screen, without XWayland:
    // GNOME's compositor, which like weston leaves the title bars to its clients. It has a session bus of its own,
    // which the program shares.
    void startMutterWayland();
    // XWayland's display (":N"), once startWayland(true) has run.
    QString xwaylandDisplay() const { return xwaylandDisplay_; }

    // Starts the desktop's D-Bus session bus, which the program then shares, unless it runs already: a window manager
    // starts it itself, a test on the bare server that needs one (a screen reader's) starts it before the program.
    void startSessionBus();
    // The session bus's address, empty while there is none.
    QString sessionBus() const { return busAddress_; }

    // `environment` holds extra NAME=value entries for the program, e.g. QT_SCALE_FACTOR=2; a NAME alone, without
    // "=", removes that variable. With `keepErrors` the program's standard error goes to a file that
    // programErrors() reads (WAYLAND_DEBUG=1 writes there), instead of to the test's own.
    void startProgram(const QStringList& environment = {}, bool keepErrors = false);
    QString programErrors() const;
    qint64 programId() const;
    bool programRunning();
    bool waitForProgramEnd(std::chrono::milliseconds deadline = kPatience);
    // Only meaningful once the program has ended.
    bool programEndedNormally() const;
    void stopProgram();

    // Keys are xdotool key names ("p", "Right", "alt+g", "Return"); one xdotool call sends them all.
    void key(const QStringList& keys, int delayMs = 40);
    void type(const QString& text);
    // Presses and releases a mouse button `times` over; buttons 4 and 5 are the wheel's steps up and down.
    void click(QPoint at, int button = 1, int times = 1);
    // Where the pointer stands on the screen, and moving it there without a click.
    QPoint pointer();
    void movePointer(QPoint to);
    // Presses the first mouse button where the pointer stands, or lets it go.
    void holdButton(bool down);

    // The whole screen as it shows; or, given a window, what that window holds, drawn by its program, whatever a
    // compositing window manager has put on the screen yet.
    QImage screenshot(unsigned long window = 0);
    // The program's mapped windows whose title matches the regular expression `name`: its top-level windows and
    // menus, under a window manager the client windows inside the frames.
    std::vector<Window> windows(const QString& name = QStringLiteral(".*"));
    std::optional<Window> window(unsigned long id);
    // The program's mapped windows on another X server of this desktop (XWayland's), by id.
    std::vector<unsigned long> programWindowsOn(const QString& display);

    // A property of a window (0: the root window), its values as xprop writes them: numbers, atom names, window
    // ids ("0x600005"), or strings in double quotes. Nothing when the window lacks it. `display` defaults to this
    // desktop's server.
    std::optional<QStringList> property(unsigned long window, const QString& name, const QString& display = {});
    std::optional<MotifHints> motifHints(unsigned long window);
    // WM_TRANSIENT_FOR: the window that `window` belongs to, 0 for none.
    unsigned long transientFor(unsigned long window, const QString& display = {});
    // _NET_FRAME_EXTENTS: the frame the window manager put round the window; nothing until it has framed it.
    std::optional<QMargins> frameExtents(unsigned long window);
    // The whole window as the player sees it, frame and title bar included: the client area plus its frame extents.
    // On the bare server, the window itself. Nothing while a window manager has not yet framed it.
    std::optional<QRect> frame(const Window& w);
    // _NET_CLIENT_LIST_STACKING: the managed client windows, bottom first.
    std::vector<unsigned long> stacking();
    // Whether the window manager stacks `upper` above `lower`.
    bool stackedAbove(unsigned long upper, unsigned long lower);
    // How far the centre of the window's whole frame lies from the screen's centre, in pixels right and down. A
    // manager frames a window a moment after it maps, and a program may correct its place once it knows the frame:
    // this waits for the frame and for the centre to come within 2 pixels, as long as any deadline, before it reports.
    std::optional<QPointF> frameOffCentre(unsigned long window);
    // Expects the window's whole frame centred within 2 pixels, as frameOffCentre measures it; a failure names the
    // window as `what` and says where the frame stands.
    void expectFrameCentred(unsigned long window, const std::string& what);
    // Waits for a window of the program whose title matches `name`; none if the deadline
    // passes or the program ends first.
    std::optional<Window> waitForWindow(const QString& name, std::chrono::milliseconds deadline = kPatience);
    // Whether the window is on the screen: mapped, and not minimised away by a window manager.
    bool viewable(unsigned long window);
    // Asks the window manager to minimise a window, as a task bar does (WM_CHANGE_STATE); the manager may refuse.
    void minimize(unsigned long window);
    // Asks the window manager to activate a window (_NET_ACTIVE_WINDOW), restoring it if minimised.
    void activate(unsigned long window);
    // Gives a window the keyboard directly (XSetInputFocus), as a click would under a manager.
    void focus(unsigned long window);
    // The window that holds the X keyboard focus (a client window under a manager), 0 for none or the root; on this
    // desktop's server unless `display` names another.
    unsigned long focusWindow(const QString& display = {});
    // For a failure where the keyboard is not where it should be: which window holds it, which one the window
    // manager calls active and which one stands on top, each by its title.
    std::string keyboardReport();
    // Where the close button of the window's title bar is: at its right end, as wide as the title bar is high.
    // Nothing while the window manager has not framed the window.
    std::optional<QPoint> closeButton(const Window& w);
    // Asks the window manager to close a window (wmctrl -c), as its window menu does.
    void closeByManager(unsigned long window);
    // Asks the window manager to roll a window up into its title bar, or down again (_NET_WM_STATE_SHADED), as
    // Xfwm's title-bar button does; the window's own pixels go off the screen meanwhile.
    void rollUp(unsigned long window, bool up);
    // Destroys a window from outside the program, as another client or a tool can.
    void destroyWindow(unsigned long window);

private:
    using Run = support::Ran;
    // Runs a tool on this desktop's server (or `display`); one that does not start or hangs fails the test.
    Run run(const QString& program, const QStringList& arguments, const QString& display = {});
    // Runs a tool that must succeed and gives its output.
    QString tool(const QString& program, const QStringList& arguments, const QString& display = {});
    void startServer();
    void startWindowManager();
    // The environment of a window manager or compositor of this desktop, as a login session gives it: this
    // desktop's server, session bus and runtime folder, and settings of its own, none of the machine's user.
    QProcessEnvironment sessionEnvironment();
    // Waits for a compositor just started to listen on its socket and show its output window, then lets the pointer
    // into that window.
    void awaitCompositor(const QString& log, const std::function<bool()>& ready);
    // Starts a helper in a process group of its own, so that it and whatever it starts end together.
    std::unique_ptr<QProcess> startGroup(
        const QString& program, const QStringList& arguments, const QProcessEnvironment& env, const QString& log);
    static void endGroup(std::unique_ptr<QProcess>& group);
    QString logTail(const QString& log) const;

    QSize screen_;
    WindowManager wm_;
    int argc_ = 1;
    char* argv_[2];
    std::unique_ptr<QCoreApplication> app_;
    std::unique_ptr<QTemporaryDir> runtimeDir_;
    QString display_;
    unsigned long root_ = 0;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> sessionBus_;
    QString busAddress_;
    std::unique_ptr<QProcess> windowManager_;
    std::unique_ptr<QProcess> compositor_;
    QString waylandSocket_;
    QString xwaylandDisplay_;
    QString programErrorsFile_;
    std::unique_ptr<QProcess> program_;
};

} // namespace e2e
