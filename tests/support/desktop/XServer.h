// SPDX-License-Identifier: MIT
// The test desktop's own X server, an Xvfb on the first free display, and the tools run against it.
#pragma once

#include "support/Process.h"

#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QCoreApplication;

namespace e2e {

class XServer {
public:
    explicit XServer(QSize screen);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    QSize screenSize() const { return screen_; }
    // The server (":N"), for a test that opens a connection of its own or runs a tool itself.
    QString display() const { return display_; }
    unsigned long root() const { return root_; }

    // Runs a tool on this server; one that does not start or hangs fails the test.
    support::Ran run(const QString& program, const QStringList& arguments) const;
    // Runs a tool that must succeed and gives its output.
    QString tool(const QString& program, const QStringList& arguments) const;

private:
    int argc_ = 1;
    char* argv_[2];
    std::unique_ptr<QCoreApplication> app_;
    QSize screen_;
    QString display_;
    unsigned long root_ = 0;
    std::unique_ptr<QProcess> server_;
};

} // namespace e2e
