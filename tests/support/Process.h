// SPDX-License-Identifier: MIT
// Runs a program to its end and gives what it printed: the one way the tests run a tool.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>

namespace support {

struct Ran {
    // The exit code; -1 when the program did not start, crashed or did not finish in time.
    int code = -1;
    // Whether it ran to its end, normally or not: false when it did not start or did not finish in time.
    bool ended = false;
    QByteArray bytes; // standard output, with standard error too when `merged`
    QString output; // the same as text
    QString errors; // standard error, or why it did not run
};

struct RunOptions {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::chrono::milliseconds deadline{30000};
    QString workingDirectory;
    bool merged = false;
};

// Runs `program` and waits for its end; one that outlives the deadline is killed. It dies with the test, too.
Ran run(const QString& program, const QStringList& arguments, const RunOptions& options = {});

} // namespace support
