// SPDX-License-Identifier: MIT
// The test desktop's window managers started: Mutter, KWin, Xfwm, Openbox or the tests' own LateFramer on its X
// server, each with the session bus the program shares.
#include "support/desktop/WindowManagers.h"
#include "support/desktop/DesktopDetail.h"
#include "support/desktop/Waiting.h"
#include "support/desktop/XConnection.h"

#include <QDir>
#include <QFile>

namespace e2e {

using namespace detail;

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

std::string nameOf(WindowManager wm)
{
    switch (wm) {
    case WindowManager::None: return "None";
    case WindowManager::Mutter: return "Mutter";
    case WindowManager::KWin: return "KWin";
    case WindowManager::Xfwm: return "Xfwm";
    case WindowManager::Openbox: return "Openbox";
    case WindowManager::LateFramer: return "LateFramer";
    }
    return "?";
}

void PrintTo(WindowManager wm, std::ostream* out) { *out << nameOf(wm); }

WindowManagerProcess::WindowManagerProcess(WindowManager wm, const XServer& server, DesktopSession& session)
    : wm_(wm)
{
    QString program;
    QStringList command;
    switch (wm_) {
    case WindowManager::None: return;
    case WindowManager::Mutter:
        program = QStringLiteral("mutter");
        command << QStringLiteral("--x11") << QStringLiteral("--replace") << QStringLiteral("--sm-disable");
        break;
    case WindowManager::KWin:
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
        writeOpenboxMenu(session.runtimeFile(QStringLiteral("config/openbox")));
        break;
    case WindowManager::LateFramer: program = QStringLiteral(BLOBRUSH_LATE_FRAMER); break;
    }
    QProcessEnvironment env = session.sessionEnvironment();
    if (wm_ == WindowManager::KWin) {
        // Compositing would only draw through a software OpenGL on two busy cores; frames and stacking stay.
        env.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    const QString log = session.runtimeFile(QStringLiteral("window-manager.log"));
    process_ = std::make_unique<ProcessGroup>(program, command, env, log);
    // The manager has taken over once the root names its check window and that window carries its name.
    const QString display = server.display();
    const bool managing = waitUntil(
        [&] {
            if (!process_->running())
                fail(QString::fromStdString(nameOf(wm_)) + QStringLiteral(" ends at start: ") + process_->logTail());
            const std::optional<QStringList> check
                = readProperty(display, 0, QStringLiteral("_NET_SUPPORTING_WM_CHECK"));
            return check && !check->isEmpty()
                && readProperty(display, number(check->front()), QStringLiteral("_NET_WM_NAME")).has_value();
        },
        std::chrono::milliseconds(60000));
    if (!managing)
        fail(QString::fromStdString(nameOf(wm_)) + QStringLiteral(" does not take over the screen: ")
            + process_->logTail());
    if (wm_ == WindowManager::Openbox)
        awaitOpenboxLoop(display);
}

} // namespace e2e
