// SPDX-License-Identifier: MIT
// Reading a native Wayland client's WAYLAND_DEBUG log: every request and event, one to a line.
#include "support/desktop/WaylandLog.h"

#include <QRegularExpression>

namespace e2e {

namespace {

// The wl_surface that xdg_surface `xdgSurface` was last made for before `at` in the log, empty if none was.
QString surfaceOf(const QString& log, const QString& xdgSurface, qsizetype at)
{
    const QString from = QStringLiteral("get_xdg_surface(new id %1, ").arg(xdgSurface);
    const qsizetype given = log.lastIndexOf(from, at);
    if (xdgSurface.isEmpty() || given < 0)
        return {};
    const qsizetype start = given + from.size();
    return log.mid(start, log.indexOf(QLatin1Char(')'), start) - start);
}

// The wl_surface that wl_keyboard's last enter event entered; empty once a leave event has followed it.
QString keyboardSurface(const QString& log)
{
    static const QRegularExpression event(
        QStringLiteral("wl_keyboard@\\d+\\.(?:enter\\(\\d+, (wl_surface@\\d+)|leave\\()"));
    QString entered;
    for (auto it = event.globalMatch(log); it.hasNext();)
        entered = it.next().captured(1);
    return entered;
}

// The word that ends just before `at`: the object a request at `at` was sent to.
QString objectBefore(const QString& log, qsizetype at)
{
    const qsizetype start = log.lastIndexOf(QLatin1Char(' '), at) + 1;
    return log.mid(start, at - start);
}

} // namespace

QString toplevelTitled(const QString& log, const QString& title)
{
    const QRegularExpression set(
        QStringLiteral("(xdg_toplevel@\\d+)\\.set_title\\(\"%1\"\\)").arg(QRegularExpression::escape(title)));
    QString id;
    for (auto it = set.globalMatch(log); it.hasNext();)
        id = it.next().captured(1);
    return id;
}

bool holdsKeyboard(const QString& log, const QString& title)
{
    // xdg_surface@N.get_toplevel(new id xdg_toplevel@M), and the surface that xdg_surface@N was made for.
    const QString toplevel = toplevelTitled(log, title);
    const qsizetype made = log.lastIndexOf(QStringLiteral(".get_toplevel(new id %1)").arg(toplevel));
    if (toplevel.isEmpty() || made < 0)
        return false;
    const QString surface = surfaceOf(log, objectBefore(log, made), made);
    return !surface.isEmpty() && keyboardSurface(log) == surface;
}

int popupsAsked(const QString& log) { return int(log.count(QStringLiteral(".get_popup(new id "))); }

Popup lastPopup(const QString& log)
{
    // xdg_surface@N.get_popup(new id xdg_popup@M, ...), then weston's xdg_popup@M.configure(...) or popup_done().
    static const QRegularExpression popup(QStringLiteral("\\.get_popup\\(new id (xdg_popup@\\d+),"));
    QRegularExpressionMatch last;
    for (auto it = popup.globalMatch(log); it.hasNext();)
        last = it.next();
    if (!last.hasMatch())
        return Popup::None;
    const QString id = last.captured(1);
    const qsizetype made = last.capturedEnd();
    // Weston answers a refused grab before the popup's first configure: a dismissal comes first if it comes.
    if (log.indexOf(id + QStringLiteral(".popup_done("), made) >= 0)
        return Popup::Dismissed;
    if (log.indexOf(id + QStringLiteral(".configure("), made) >= 0)
        return Popup::Shown;
    return Popup::Asked;
}

} // namespace e2e
