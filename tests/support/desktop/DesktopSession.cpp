// SPDX-License-Identifier: MIT
// The test desktop's runtime folder, its session bus started and its address read, and a session's environment.
#include "support/desktop/DesktopSession.h"
#include "support/desktop/DesktopDetail.h"
#include "support/desktop/Waiting.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace e2e {

using namespace detail;

DesktopSession::DesktopSession(const XServer& server)
    : server_(server)
    , runtimeDir_(std::make_unique<QTemporaryDir>())
{
}

DesktopSession::~DesktopSession() = default;

QString DesktopSession::runtimeDir() const { return runtimeDir_->path(); }

QString DesktopSession::runtimeFile(const QString& name) const { return runtimeDir_->filePath(name); }

void DesktopSession::startSessionBus()
{
    if (sessionBus_)
        return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), server_.display());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    sessionBus_ = std::make_unique<ProcessGroup>(QStringLiteral("dbus-daemon"),
        QStringList{QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")}, env,
        runtimeFile(QStringLiteral("session-bus.log")));
    const QRegularExpression address(QStringLiteral("^(unix:\\S+)$"), QRegularExpression::MultilineOption);
    const bool up = waitUntil([&] {
        if (!sessionBus_->running())
            fail(QStringLiteral("dbus-daemon ends at start: ") + sessionBus_->logTail());
        const QRegularExpressionMatch m = address.match(sessionBus_->log());
        busAddress_ = m.captured(1);
        return m.hasMatch();
    });
    if (!up)
        fail(QStringLiteral("dbus-daemon gives no address: ") + sessionBus_->logTail());
}

QProcessEnvironment DesktopSession::sessionEnvironment()
{
    // One session bus for the desktop, as a login gives one: the manager's services and the program share it,
    // and whatever it starts ends with it.
    startSessionBus();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("QT_")) || name.startsWith(QLatin1String("WAYLAND_"))
            || name.startsWith(QLatin1String("DBUS_")) || name.startsWith(QLatin1String("XDG_")))
            env.remove(name);
    env.insert(QStringLiteral("DISPLAY"), server_.display());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    // A desktop of its own: no settings of the machine's user, none written back.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtimeFile(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), runtimeFile(QStringLiteral("cache")));
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    return env;
}

} // namespace e2e
