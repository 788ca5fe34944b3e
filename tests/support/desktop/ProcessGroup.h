// SPDX-License-Identifier: MIT
// A helper of the test desktop (its session bus, window manager or compositor) in a process group of its own: the
// helper and whatever it starts end together, and what they print goes to a log that a failure can quote.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace e2e {

class ProcessGroup {
public:
    // Starts `program` with its output and errors going to the file `log`; one that does not start fails the test.
    // It dies with the test process, should that die first.
    ProcessGroup(
        const QString& program, const QStringList& arguments, const QProcessEnvironment& env, const QString& log);
    // Ends the whole group, politely first.
    ~ProcessGroup();
    ProcessGroup(const ProcessGroup&) = delete;
    ProcessGroup& operator=(const ProcessGroup&) = delete;

    QString program() const { return process_.program(); }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // What the group has printed so far, and the end of it for a failure's message.
    QString log() const;
    QString logTail() const { return log().right(2000); }

private:
    QProcess process_;
    QString log_;
};

} // namespace e2e
