// SPDX-License-Identifier: MIT
// What the test desktop's parts share inside (internal): failing a test with a message, reading numbers,
// screenshots and what the X server tells about windows, and the children that must die with the test.
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <csignal>
#include <optional>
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

// Numbers as property() gives them: decimal, or hexadecimal with 0x.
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

// Questions about the windows of X server `display`, each over a connection of its own (WindowTree.cpp).

// Which windows a search takes: those that carry the process id `pid` in _NET_WM_PID (0: any) and whose WM_NAME
// matches `name`, a POSIX extended regular expression that ignores case (a window without a name has the empty
// one), no deeper than `maxDepth` below the root (-1: all). Only viewable windows count.
struct WindowSearch {
    qint64 pid = 0;
    QString name = QStringLiteral(".*");
    int maxDepth = -1;
};
// The windows the search takes, the root among them if it does, in the order of a walk down the tree: a window
// before its children, and its children bottom first, each with all below it before the next.
std::vector<unsigned long> searchWindows(const QString& display, const WindowSearch& search);
// A window's title (_NET_WM_NAME, else WM_NAME) and its place on the screen; nothing once it has gone.
struct WindowFacts {
    QString name;
    QRect geometry;
    bool overrideRedirect = false;
};
std::optional<WindowFacts> describeWindow(const QString& display, unsigned long window);
bool isViewable(const QString& display, unsigned long window);
QPoint pointerOn(const QString& display);
unsigned long rootOf(const QString& display);
// The client window that holds the keyboard focus: the nearest window from the focus window up that carries
// WM_STATE, which a window manager puts on the windows it manages, or the focus window itself where none does (on
// a server without a manager); 0 for none.
unsigned long focusedClient(const QString& display);

// A property of a window (0: the root window), as xprop shows it: numbers, atom names, window ids ("0x600005"), or
// each string in double quotes; nothing when the window lacks it or has gone (WindowProperty.cpp).
std::optional<QStringList> readProperty(const QString& display, unsigned long window, const QString& name);

inline bool inside(const std::vector<QRect>& rects, int x, int y)
{
    for (const QRect& r : rects)
        if (r.contains(x, y))
            return true;
    return false;
}

} // namespace e2e::detail
