// SPDX-License-Identifier: MIT
// Finding the desktop: which displays the environment names, whether they answer, and how
// pictures go to its X server.
#include "vcl/Display.h"

#include <QByteArray>
#include <QStringBuilder>
#include <QtGlobal>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#ifdef BLOBRUSH_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace vcl {

namespace {

// Settles which display Qt will use by trying to connect to it, then hands the choice on through
// environment variables. PrepareDisplay reads what the environment names, probes X first and
// Wayland second within what QT_QPA_PLATFORM allows, and either returns true or builds a message
// from Named. The probes close their connections again; only the answer is kept.
bool XDisplayAnswers(const QByteArray& display)
{
#ifdef BLOBRUSH_HAVE_XCB
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool answers = connection && !xcb_connection_has_error(connection);
    // A failed xcb connection is still an object that has to be released, hence no test of the
    // answer here.
    if (connection)
        xcb_disconnect(connection);
    return answers;
#else
    return !display.isEmpty();
#endif
}

// A Wayland display is a socket in the runtime directory, or an absolute path.
bool WaylandDisplayAnswers(const QByteArray& display)
{
    QByteArray path = display;
    if (!path.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        // For example, wayland-0 under /run/user/1000 becomes /run/user/1000/wayland-0.
        path = runtime + '/' + display;
    }
    sockaddr_un address{};
    // A path as long as the field is refused too: the zeroed address must keep one byte to end the
    // string.
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Connecting shows that something listens; a socket file left by a dead server refuses.
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answers;
}

std::string Named(const char* kind, const QByteArray& display)
{
    return display.isEmpty() ? std::string("no ") + kind + " display is set"
                             : std::string(kind) + " display '" + display.toStdString() + "' does not answer";
}

} // namespace

bool PrepareDisplay(std::string& problem)
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    const QByteArray x = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const bool wantsX = chosen.startsWith("xcb");
    const bool wantsWayland = chosen.startsWith("wayland");
    // Any other platform, such as offscreen, is taken as chosen without a probe.
    if (!chosen.isEmpty() && !wantsX && !wantsWayland)
        return true;

    if (!wantsWayland && !x.isEmpty() && XDisplayAnswers(x)) {
        // A value already set is left whole, since it may hold more than the prefix tested above.
        if (chosen.isEmpty())
            qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    if (!wantsX && !wayland.isEmpty() && WaylandDisplayAnswers(wayland)) {
        if (chosen.isEmpty())
            qputenv("QT_QPA_PLATFORM", "wayland");
        return true;
    }
    problem = "Blobrush needs a graphical desktop (X11 or Wayland) to show its windows: ";
    if (wantsX)
        problem += Named("X11", x);
    else if (wantsWayland)
        problem += Named("Wayland", wayland);
    else
        problem += Named("X11", x) + " and " + Named("Wayland", wayland);
    problem += '.';
    return false;
}

void PreferPlainImages()
{
    // Qt turns shared memory off whatever the variable's value, so a 0 has to go.
    if (qgetenv("QT_XCB_NO_MITSHM") == "0") {
        qunsetenv("QT_XCB_NO_MITSHM");
        return;
    }
    // On a Wayland desktop the X server is its XWayland, which in Debian 12 has no extension that says so.
    const bool xwayland = !qgetenv("WAYLAND_DISPLAY").isEmpty();
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM") && !xwayland)
        qputenv("QT_XCB_NO_MITSHM", "1");
}

} // namespace vcl
