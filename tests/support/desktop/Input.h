// SPDX-License-Identifier: MIT
// A player's keyboard and mouse on the test desktop, driven by xdotool: keys, typed text, clicks and the pointer.
#pragma once

#include "support/desktop/XServer.h"

#include <QPoint>
#include <QString>
#include <QStringList>

namespace e2e {

class Input {
public:
    explicit Input(const XServer& server)
        : server_(server)
    {
    }

    // Keys are xdotool key names ("p", "Right", "alt+g", "Return"); one xdotool call sends them all.
    void key(const QStringList& keys, int delayMs = 40);
    void type(const QString& text);
    // Presses and releases a mouse button `times` over; buttons 4 and 5 are the wheel's steps up and down.
    void click(QPoint at, int button = 1, int times = 1);
    // Where the pointer stands on the screen, and moving it there without a click.
    QPoint pointer() const;
    void movePointer(QPoint to);
    // Presses the first mouse button where the pointer stands, or lets it go.
    void holdButton(bool down);

private:
    const XServer& server_;
};

} // namespace e2e
