// SPDX-License-Identifier: MIT
// The test desktop's window managers and its Wayland compositor: Mutter, KWin, Xfwm or Openbox on its X server, each
// with the session bus the program shares, or weston with or without XWayland, or Mutter as a Wayland compositor.
#include "support/Desktop.h"
#include "support/DesktopDetail.h"
#include "support/XConnection.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace e2e {

using namespace detail;
using Clock = std::chrono::steady_clock;

namespace {

// Openbox's menu on the desktop, opened by a click there, as every Openbox has one, but with nothing to start:
// its usual entries open a terminal (into which random keys would type commands), restart Openbox or end it.
void writeOpenboxMenu(const QString& folder)
{
    QDir().mkpath(folder);
    QFile menu(folder + QStringLiteral("/menu.xml"));
    if (!menu.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write Openbox's menu: ") + menu.errorString());
    menu.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<openbox_menu xmlns=\"http://openbox.org/\">\n"
               "  <menu id=\"root-menu\" label=\"Openbox\">\n"
               "    <item label=\"Nothing to start\"/>\n"
               "    <item label=\"Nor here\"/>\n"
               "  </menu>\n"
               "</openbox_menu>\n");
}

// Openbox says that it manages the screen before its event loop runs. A window mapped in between can wait in
// its queue until some later event wakes it, which on a test's quiet desktop may never come: the program then
// shows nothing. Openbox answers a request for a frame's extents from that loop only; once it has answered one,
// it takes the program's windows as they come. Each new request also wakes a loop that has one waiting.
void awaitOpenboxLoop(const QString& display)
{
    const Connection connection(display);
    xcb_connection_t* xcb = connection.get();
    const xcb_window_t probe = xcb_generate_id(xcb);
    xcb_create_window(xcb, XCB_COPY_FROM_PARENT, probe, connection.root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t request = connection.atom("_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = connection.atom("_NET_FRAME_EXTENTS");
    const bool answered = waitUntil(
        [&] {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = probe;
            message.type = request;
            xcb_send_event(xcb, 0, connection.root(),
                XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                reinterpret_cast<const char*>(&message));
            const Reply<xcb_get_property_reply_t> reply = connection.answer(
                xcb_get_property_reply, xcb_get_property(xcb, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4));
            return reply && xcb_get_property_value_length(reply.get()) == 16;
        },
        std::chrono::milliseconds(60000));
    xcb_destroy_window(xcb, probe);
    xcb_flush(xcb);
    if (!answered)
        fail(QStringLiteral("Openbox answers no request for a frame's extents"));
}

} // namespace

QProcessEnvironment Desktop::sessionEnvironment()
{
    // One session bus for the desktop, as a login gives one: the manager's services and the program share it,
    // and whatever it starts ends with it.
    startSessionBus();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("QT_")) || name.startsWith(QLatin1String("WAYLAND_"))
            || name.startsWith(QLatin1String("DBUS_")) || name.startsWith(QLatin1String("XDG_")))
            env.remove(name);
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_->path());
    // A desktop of its own: no settings of the machine's user, none written back.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtimeDir_->filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), runtimeDir_->filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    return env;
}

void Desktop::startWindowManager()
{
    QProcessEnvironment env = sessionEnvironment();
    QString program;
    QStringList command;
    switch (wm_) {
    case WindowManager::None: return;
    case WindowManager::Mutter:
        program = QStringLiteral("mutter");
        command << QStringLiteral("--x11") << QStringLiteral("--replace") << QStringLiteral("--sm-disable");
        break;
    case WindowManager::KWin:
        // Compositing would only draw through a software OpenGL on two busy cores; frames and stacking stay.
        env.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program = QStringLiteral("kwin_x11");
        command << QStringLiteral("--replace");
        break;
    case WindowManager::Xfwm:
        program = QStringLiteral("xfwm4");
        command << QStringLiteral("--replace") << QStringLiteral("--compositor=off");
        break;
    case WindowManager::Openbox:
        program = QStringLiteral("openbox");
        command << QStringLiteral("--replace") << QStringLiteral("--sm-disable");
        writeOpenboxMenu(runtimeDir_->filePath(QStringLiteral("config/openbox")));
        break;
    case WindowManager::LateFramer: program = QStringLiteral(BLOBRUSH_LATE_FRAMER); break;
    }
    const QString log = runtimeDir_->filePath(QStringLiteral("window-manager.log"));
    windowManager_ = startGroup(program, command, env, log);
    // The manager has taken over once the root names its check window and that window carries its name.
    const bool managing = waitUntil(
        [&] {
            if (windowManager_->state() == QProcess::NotRunning)
                fail(QString::fromStdString(nameOf(wm_)) + QStringLiteral(" ends at start: ") + logTail(log));
            const std::optional<QStringList> check = property(0, QStringLiteral("_NET_SUPPORTING_WM_CHECK"));
            return check && !check->isEmpty()
                && property(number(check->front()), QStringLiteral("_NET_WM_NAME")).has_value();
        },
        std::chrono::milliseconds(60000));
    if (!managing)
        fail(QString::fromStdString(nameOf(wm_)) + QStringLiteral(" does not take over the screen: ") + logTail(log));
    if (wm_ == WindowManager::Openbox)
        awaitOpenboxLoop(display_);
}

void Desktop::startWayland(bool withXWayland)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("WAYLAND_")))
            env.remove(name);
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_->path());
    // A plain background and no panel: nothing on the screen changes but the program's windows.
    const QString config = runtimeDir_->filePath(QStringLiteral("weston.ini"));
    QFile ini(config);
    if (!ini.open(QIODevice::WriteOnly)
        || ini.write("[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff203040\n"
                     "locking=false\n")
            < 0)
        fail(QStringLiteral("cannot write ") + config);
    ini.close();
    waylandSocket_ = QStringLiteral("blobrush-wayland");
    const QString log = runtimeDir_->filePath(QStringLiteral("weston.log"));
    QStringList arguments{QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
        QStringLiteral("--socket=") + waylandSocket_, QStringLiteral("--config=") + config,
        QStringLiteral("--width=%1").arg(screen_.width()), QStringLiteral("--height=%1").arg(screen_.height())};
    if (withXWayland)
        arguments << QStringLiteral("--xwayland");
    compositor_ = startGroup(QStringLiteral("weston"), arguments, env, log);
    const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    awaitCompositor(log, [&] {
        if (!withXWayland)
            return true;
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QRegularExpressionMatch m = listening.match(QString::fromLocal8Bit(file.readAll()));
        xwaylandDisplay_ = m.captured(1);
        return m.hasMatch();
    });
}

void Desktop::startMutterWayland()
{
    QProcessEnvironment env = sessionEnvironment();
    // The nested output, as large as the screen.
    env.insert(QStringLiteral("MUTTER_DEBUG_DUMMY_MODE_SPECS"),
        QStringLiteral("%1x%2").arg(screen_.width()).arg(screen_.height()));
    waylandSocket_ = QStringLiteral("blobrush-wayland");
    const QString log = runtimeDir_->filePath(QStringLiteral("mutter-wayland.log"));
    compositor_ = startGroup(QStringLiteral("mutter"),
        {QStringLiteral("--wayland"), QStringLiteral("--nested"), QStringLiteral("--no-x11"),
            QStringLiteral("--wayland-display=") + waylandSocket_},
        env, log);
    awaitCompositor(log, [] { return true; });
}

void Desktop::awaitCompositor(const QString& log, const std::function<bool()>& ready)
{
    const QString name = compositor_->program();
    const bool up = waitUntil(
        [&] {
            if (compositor_->state() == QProcess::NotRunning)
                fail(name + QStringLiteral(" ends at start: ") + logTail(log));
            if (!QFile::exists(runtimeDir_->filePath(waylandSocket_)) || !ready())
                return false;
            // Its output window, the only window on this server, must be up to take keys.
            return searchWindows(display_, {0, QStringLiteral(".*"), 1}).size() > 1;
        },
        std::chrono::milliseconds(60000));
    if (!up)
        fail(name + QStringLiteral(" does not come up: ") + logTail(log));
    // Keys go to the window under the pointer on a server without a window manager: keep it over the output.
    tool(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(screen_.width() / 2), QString::number(screen_.height() / 2)});
    // The output takes the pointer only once the pointer has entered its window, and a window mapped under a
    // pointer that stands still is never entered: it saw no motion and no click. Mapped anew, it is.
    std::vector<unsigned long> output = searchWindows(display_, {0, QStringLiteral(".*"), 1});
    std::erase(output, root_);
    if (output.size() != 1)
        fail(name + QStringLiteral("'s output window is not alone on the screen"));
    const QString id = QString::number(output.front());
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowunmap"), QStringLiteral("--sync"), id});
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowmap"), QStringLiteral("--sync"), id});
}

} // namespace e2e
