// SPDX-License-Identifier: MIT
// What the test desktop's parts share inside (internal): failing a test with a message,
// reading xprop's numbers, screenshots, and the children that must die with the test.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>

#include <csignal>
#include <stdexcept>
#include <vector>

#include <sys/prctl.h>

namespace e2e::detail {

// A child of ours must not outlive a test process that crashes or is killed by CTest's timeout.
inline void dieWithParent(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

[[noreturn]] inline void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

// Numbers as xprop prints them: decimal, or hexadecimal with 0x.
inline unsigned long number(const QString& text)
{
    bool ok = false;
    const unsigned long value = text.trimmed().toULong(&ok, 0);
    if (!ok)
        fail(QStringLiteral("not a number: ") + text);
    return value;
}

// The whole screen of X server `display` (window 0), or what one of its windows holds, as that server shows it.
QImage grabWindow(const QString& display, unsigned long window);

inline bool inside(const std::vector<QRect>& rects, int x, int y)
{
    for (const QRect& r : rects)
        if (r.contains(x, y))
            return true;
    return false;
}

} // namespace e2e::detail
