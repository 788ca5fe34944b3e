// SPDX-License-Identifier: MIT
// The test desktop's Wayland compositors started: weston with or without XWayland, or Mutter nested, each waited for
// until its output window takes keys and the pointer.
#include "support/desktop/WaylandCompositor.h"
#include "support/desktop/DesktopDetail.h"
#include "support/desktop/Waiting.h"

#include <QFile>
#include <QRegularExpression>

namespace e2e {

using namespace detail;

WaylandCompositor::WaylandCompositor(const XServer& server, DesktopSession& session)
    : server_(server)
    , session_(session)
{
}

void WaylandCompositor::startWayland(bool withXWayland)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("WAYLAND_")))
            env.remove(name);
    env.insert(QStringLiteral("DISPLAY"), server_.display());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), session_.runtimeDir());
    // A plain background and no panel: nothing on the screen changes but the program's windows.
    const QString config = session_.runtimeFile(QStringLiteral("weston.ini"));
    QFile ini(config);
    if (!ini.open(QIODevice::WriteOnly)
        || ini.write("[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff203040\n"
                     "locking=false\n")
            < 0)
        fail(QStringLiteral("cannot write ") + config);
    ini.close();
    waylandSocket_ = QStringLiteral("blobrush-wayland");
    const QSize screen = server_.screenSize();
    QStringList arguments{QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
        QStringLiteral("--socket=") + waylandSocket_, QStringLiteral("--config=") + config,
        QStringLiteral("--width=%1").arg(screen.width()), QStringLiteral("--height=%1").arg(screen.height())};
    if (withXWayland)
        arguments << QStringLiteral("--xwayland");
    compositor_ = std::make_unique<ProcessGroup>(
        QStringLiteral("weston"), arguments, env, session_.runtimeFile(QStringLiteral("weston.log")));
    const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    awaitCompositor([&] {
        if (!withXWayland)
            return true;
        const QRegularExpressionMatch m = listening.match(compositor_->log());
        xwaylandDisplay_ = m.captured(1);
        return m.hasMatch();
    });
}

void WaylandCompositor::startMutterWayland()
{
    QProcessEnvironment env = session_.sessionEnvironment();
    // The nested output, as large as the screen.
    const QSize screen = server_.screenSize();
    env.insert(QStringLiteral("MUTTER_DEBUG_DUMMY_MODE_SPECS"),
        QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()));
    waylandSocket_ = QStringLiteral("blobrush-wayland");
    compositor_ = std::make_unique<ProcessGroup>(QStringLiteral("mutter"),
        QStringList{QStringLiteral("--wayland"), QStringLiteral("--nested"), QStringLiteral("--no-x11"),
            QStringLiteral("--wayland-display=") + waylandSocket_},
        env, session_.runtimeFile(QStringLiteral("mutter-wayland.log")));
    // Its output window shows black until Mutter first paints into it, which on a busy machine may come well after it
    // is up; a test that reads the screen as it stands without the program would take that black for it. Painted,
    // the background is a gradient, lighter in the middle than in the corners.
    awaitCompositor([&] {
        const QImage shot = grabWindow(server_.display(), 0);
        return shot.pixel(shot.rect().center()) != shot.pixel(shot.width() - 1, shot.height() - 1);
    });
}

void WaylandCompositor::awaitCompositor(const std::function<bool()>& ready)
{
    const QString name = compositor_->program();
    const QString display = server_.display();
    const bool up = waitUntil(
        [&] {
            if (!compositor_->running())
                fail(name + QStringLiteral(" ends at start: ") + compositor_->logTail());
            if (!QFile::exists(session_.runtimeFile(waylandSocket_)) || !ready())
                return false;
            // Its output window, the only window on this server, must be up to take keys.
            return searchWindows(display, {0, QStringLiteral(".*"), 1}).size() > 1;
        },
        std::chrono::milliseconds(60000));
    if (!up)
        fail(name + QStringLiteral(" does not come up: ") + compositor_->logTail());
    // Keys go to the window under the pointer on a server without a window manager: keep it over the output.
    const QSize screen = server_.screenSize();
    server_.tool(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(screen.width() / 2), QString::number(screen.height() / 2)});
    // The output takes the pointer only once the pointer has entered its window, and a window mapped under a
    // pointer that stands still is never entered: it saw no motion and no click. Mapped anew, it is.
    std::vector<unsigned long> output = searchWindows(display, {0, QStringLiteral(".*"), 1});
    std::erase(output, server_.root());
    if (output.size() != 1)
        fail(name + QStringLiteral("'s output window is not alone on the screen"));
    const QString id = QString::number(output.front());
    server_.tool(QStringLiteral("xdotool"), {QStringLiteral("windowunmap"), QStringLiteral("--sync"), id});
    server_.tool(QStringLiteral("xdotool"), {QStringLiteral("windowmap"), QStringLiteral("--sync"), id});
}

} // namespace e2e
