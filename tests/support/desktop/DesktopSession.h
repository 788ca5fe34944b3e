// SPDX-License-Identifier: MIT
// What a login gives the test desktop's programs: a runtime folder of their own, a D-Bus session bus, and the
// environment that a window manager or compositor runs in.
#pragma once

#include "support/desktop/ProcessGroup.h"
#include "support/desktop/XServer.h"

#include <QProcessEnvironment>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace e2e {

class DesktopSession {
public:
    explicit DesktopSession(const XServer& server);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Starts the desktop's D-Bus session bus, which the program then shares, unless it runs already: a window manager
    // starts it itself, a test on the bare server that needs one (a screen reader's) starts it before the program.
    void startSessionBus();
    // The session bus's address, empty while there is none.
    QString sessionBus() const { return busAddress_; }
    // The runtime folder (XDG_RUNTIME_DIR), which holds the desktop's sockets and logs and the settings of its
    // window manager, and a file in it.
    QString runtimeDir() const;
    QString runtimeFile(const QString& name) const;
    // The environment of a window manager or compositor of this desktop, as a login session gives it: this
    // desktop's server, session bus and runtime folder, and settings of its own, none of the machine's user.
    QProcessEnvironment sessionEnvironment();

private:
    const XServer& server_;
    std::unique_ptr<QTemporaryDir> runtimeDir_;
    std::unique_ptr<ProcessGroup> sessionBus_;
    QString busAddress_;
};

} // namespace e2e
