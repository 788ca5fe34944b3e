// SPDX-License-Identifier: MIT
// How the form library runs the windows' event handlers (internal).
#pragma once

#include "vcl/Dialogs.h"

#include <QString>

#include <exception>
#include <utility>

namespace vcl {

// Runs an event's handler. An error that escapes it is shown in the error box, and the
// program goes on with the next event.
template <class Event, class... Args>
void Fire(const Event& event, Args&&... args)
{
    if (!event)
        return;
    try {
        event(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        ShowError(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace vcl
