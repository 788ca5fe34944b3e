// SPDX-License-Identifier: MIT
// Keys, text, clicks and pointer moves sent to the test desktop's X server by xdotool.
#include "support/desktop/Input.h"
#include "support/desktop/DesktopDetail.h"

namespace e2e {

void Input::key(const QStringList& keys, int delayMs)
{
    server_.tool(QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + keys);
}

void Input::type(const QString& text)
{
    server_.tool(
        QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
}

void Input::click(QPoint at, int button, int times)
{
    const QStringList press{QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
        QStringLiteral("--delay"), QStringLiteral("20"), QString::number(button)};
    // xdotool's --sync waits for the pointer to move, and one already at the point never does: that wait ends only
    // after 15 seconds. So a pointer already in place is only clicked.
    if (pointer() == at) {
        server_.tool(QStringLiteral("xdotool"), press);
        return;
    }
    server_.tool(QStringLiteral("xdotool"),
        QStringList{
            QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())}
            + press);
}

QPoint Input::pointer() const { return detail::pointerOn(server_.display()); }

void Input::movePointer(QPoint to)
{
    if (pointer() != to)
        server_.tool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(to.x()), QString::number(to.y())});
}

void Input::holdButton(bool down)
{
    server_.tool(QStringLiteral("xdotool"),
        {down ? QStringLiteral("mousedown") : QStringLiteral("mouseup"), QStringLiteral("1")});
}

} // namespace e2e
