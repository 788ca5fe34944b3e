// SPDX-License-Identifier: MIT
// Where the keyboard is on the test desktop, and a report of it for a failure.
#pragma once

#include "support/desktop/WindowProperties.h"
#include "support/desktop/XServer.h"

#include <QString>

#include <string>

namespace e2e {

class KeyboardFocus {
public:
    KeyboardFocus(const XServer& server, const WindowProperties& properties)
        : server_(server)
        , properties_(properties)
    {
    }

    // The window that holds the X keyboard focus (a client window under a manager), 0 for none or the root; on this
    // desktop's server unless `display` names another.
    unsigned long focusWindow(const QString& display = {}) const;
    // For a failure where the keyboard is not where it should be: which window holds it, which one the window
    // manager calls active and which one stands on top, each by its title.
    std::string keyboardReport() const;

private:
    const XServer& server_;
    const WindowProperties& properties_;
};

} // namespace e2e
