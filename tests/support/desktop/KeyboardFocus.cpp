// SPDX-License-Identifier: MIT
// Where the keyboard is, told for a failure: a key that went nowhere is the program's fault or the window
// manager's, and the manager's idea of the active window tells which.
#include "support/desktop/KeyboardFocus.h"
#include "support/desktop/DesktopDetail.h"

namespace e2e {

using namespace detail;

unsigned long KeyboardFocus::focusWindow(const QString& display) const
{
    return focusedClient(display.isEmpty() ? server_.display() : display);
}

std::string KeyboardFocus::keyboardReport() const
{
    const auto name = [&](unsigned long id) {
        if (id == 0)
            return QStringLiteral("no window");
        const std::optional<WindowFacts> w = describeWindow(server_.display(), id);
        return QStringLiteral("\"%1\" (0x%2)").arg(w ? w->name : QString()).arg(id, 0, 16);
    };
    const std::optional<QStringList> active = properties_.property(0, QStringLiteral("_NET_ACTIVE_WINDOW"));
    const std::vector<unsigned long> stacked = properties_.stacking();
    return QStringLiteral("the keyboard is on %1, the window manager calls %2 active, and %3 stands on top")
        .arg(name(focusWindow()), name(active && !active->isEmpty() ? active->front().toULong(nullptr, 0) : 0),
            name(stacked.empty() ? 0 : stacked.back()))
        .toStdString();
}

} // namespace e2e
