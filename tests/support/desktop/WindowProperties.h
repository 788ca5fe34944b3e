// SPDX-License-Identifier: MIT
// What the program and the window manager tell each other in window properties on the test desktop: any property as
// xprop writes it, and the Motif hints, a transient's owner, the frame extents and the stacking read from them.
#pragma once

#include "support/desktop/MotifHints.h"
#include "support/desktop/XServer.h"

#include <QMargins>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace e2e {

class WindowProperties {
public:
    explicit WindowProperties(const XServer& server)
        : server_(server)
    {
    }

    // A property of a window (0: the root window), its values as xprop writes them: numbers, atom names, window
    // ids ("0x600005"), or strings in double quotes. Nothing when the window lacks it. `display` defaults to this
    // desktop's server.
    std::optional<QStringList> property(unsigned long window, const QString& name, const QString& display = {}) const;
    std::optional<MotifHints> motifHints(unsigned long window) const;
    // WM_TRANSIENT_FOR: the window that `window` belongs to, 0 for none.
    unsigned long transientFor(unsigned long window, const QString& display = {}) const;
    // _NET_FRAME_EXTENTS: the frame the window manager put round the window; nothing until it has framed it.
    std::optional<QMargins> frameExtents(unsigned long window) const;
    // _NET_CLIENT_LIST_STACKING: the managed client windows, bottom first.
    std::vector<unsigned long> stacking() const;
    // Whether the window manager stacks `upper` above `lower`.
    bool stackedAbove(unsigned long upper, unsigned long lower) const;

private:
    const XServer& server_;
};

} // namespace e2e
