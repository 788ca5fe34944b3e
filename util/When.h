// SPDX-License-Identifier: MIT
// Runs something once a condition holds, checked from the event loop: the way to act
// inside a modal window's loop, which a test or benchmark cannot step through itself.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Runs `then` once `ready` holds, checking every 5 ms from whatever event loop runs,
// nested ones included.
inline void When(std::function<bool()> ready, std::function<void()> then)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, ready = std::move(ready), then = std::move(then)] {
        if (!ready())
            return;
        poll->stop();
        poll->deleteLater();
        then();
    });
    poll->start();
}
