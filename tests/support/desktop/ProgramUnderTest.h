// SPDX-License-Identifier: MIT
// The program under test on the test desktop: started in the desktop's environment, not the calling shell's,
// watched while it runs and ended.
#pragma once

#include "support/desktop/DesktopSession.h"
#include "support/desktop/Waiting.h"
#include "support/desktop/WaylandCompositor.h"
#include "support/desktop/XServer.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace e2e {

class ProgramUnderTest {
public:
    ProgramUnderTest(const XServer& server, const DesktopSession& session, const WaylandCompositor& compositor);
    ~ProgramUnderTest();

    // Starts the program afresh, on the X server or as the compositor's client once one runs, with the desktop's
    // session bus. `environment` holds extra NAME=value entries for the program, e.g. QT_SCALE_FACTOR=2; a NAME
    // alone, without "=", removes that variable. With `keepErrors` the program's standard error goes to a file that
    // programErrors() reads (WAYLAND_DEBUG=1 writes there), instead of to the test's own.
    void startProgram(const QStringList& environment = {}, bool keepErrors = false);
    QString programErrors() const;
    qint64 programId() const;
    bool programRunning();
    bool waitForProgramEnd(std::chrono::milliseconds deadline = kPatience);
    // Only meaningful once the program has ended.
    bool programEndedNormally() const;
    void stopProgram();

private:
    const XServer& server_;
    const DesktopSession& session_;
    const WaylandCompositor& compositor_;
    QString programErrorsFile_;
    std::unique_ptr<QProcess> program_;
};

} // namespace e2e
