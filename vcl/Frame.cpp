// SPDX-License-Identifier: MIT
// Placing a window's frame, title bar included, on X11 window managers and elsewhere.
#include "vcl/Frame.h"

#include "vcl/X11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vcl {

QPoint FrameTopLeft(QSize frame, const QRect& whole, const QRect& free)
{
    return {frame.width() > free.width() ? free.left() : whole.left() + (whole.width() - frame.width()) / 2,
        frame.height() > free.height() ? free.top() : whole.top() + (whole.height() - frame.height()) / 2};
}

namespace {

// Places a window's frame as above on X11. The frame's size is known only once the
// window manager has framed the window, after it was shown, so the window goes first
// where its client size alone would put it and moves again as soon as its frame is
// known; on an X server without a window manager no frame comes, and the first place
// holds. Elsewhere the window is placed once by its client size; on Wayland the
// compositor places every window.
class FramePlacer : public QObject {
public:
    explicit FramePlacer(QWidget* window)
        : QObject(window)
        , window_(window)
    {
        window->installEventFilter(this);
        poll_.setInterval(20);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { Adjust(); });
        giveUp_.setSingleShot(true);
        QObject::connect(&giveUp_, &QTimer::timeout, this, [this] { Finish(); });
        Adjust();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (x11::Active())
                poll_.start();
            if (!giveUp_.isActive())
                giveUp_.start(kFrameWaitMs);
            Adjust();
            break;
        case QEvent::Move:
        case QEvent::Resize: Adjust(); break;
        case QEvent::Paint: painted_ = true; break;
        default: break;
        }
        return false;
    }

private:
    // A window manager on a busy machine may take its time to frame a window: a loaded Mutter has taken more than
    // five seconds. Until then the window stands where its client size puts it, and nothing moves it.
    static constexpr int kFrameWaitMs = 30000;
    // Once framed, a window that the window manager places elsewhere goes back for this long and no longer, lest
    // it be fought over for good: under XWayland the compositor keeps each window where it chooses.
    static constexpr int kSettleMs = 5000;

    // The frame around the shown window. On X11 the window manager's own word is read afresh each time: Qt keeps
    // what it last worked out from the window tree until the window next moves, and what it works out while the
    // window manager is still building the frame is wrong (KWin first puts the window into a frame of one pixel,
    // which gives a frame smaller than the window and would centre the window's corner). Such a frame is none yet.
    QMargins FrameMargins(QWindow* handle) const
    {
        if (const std::optional<QMargins> stated = x11::FrameExtents(window_))
            return *stated;
        const QMargins worked = handle->frameMargins();
        const bool building = worked.left() < 0 || worked.top() < 0 || worked.right() < 0 || worked.bottom() < 0;
        return building ? QMargins() : worked;
    }

    void Adjust()
    {
        if (done_ || !window_ || !window_->screen())
            return;
        QWindow* handle = window_->windowHandle();
        const bool shown = handle && window_->isVisible();
        // An X11 window manager tells the frame only once it has framed the window.
        const QMargins margins = handle && (shown || !x11::Active()) ? FrameMargins(handle) : QMargins();
        const bool framed = shown && !margins.isNull();
        // Until it is first painted or exposed a window may still be finding its size (a message box lays itself
        // out as it shows); a later size is the program's own doing and moves nothing, since moving the window again
        // with the size it had then would undo a resize still on its way to the server. Exposed counts as well as
        // painted: a window whose children cover it whole is never painted itself.
        const bool settled = painted_ || (handle && handle->isExposed());
        const bool changed = !placedOnce_ || margins != placedFor_ || (!settled && window_->size() != placedSize_);
        if (changed) {
            placedOnce_ = true;
            placedFor_ = margins;
            placedSize_ = window_->size();
            const QScreen* screen = window_->screen();
            target_ = FrameTopLeft(placedSize_.grownBy(margins), screen->geometry(), screen->availableGeometry());
            // Once the window is on the screen, only its own handle moves the frame
            // rather than the client area.
            if (shown)
                handle->setFramePosition(target_);
            else
                window_->move(target_);
            if (framed)
                giveUp_.start(kSettleMs);
        } else if (framed && handle->position() - QPoint(margins.left(), margins.top()) != target_) {
            // A window manager may carry out a placing of its own after ours (KWin does
            // now and then for dialogs): the frame goes back until it is seen in place.
            handle->setFramePosition(target_);
        } else if (framed || (shown && settled && !x11::ManagerRuns(window_))) {
            // Framed and in place; or on a server without a window manager, where no frame will come.
            Finish();
        }
        if (shown && !x11::Active())
            Finish();
    }

    // Done at once, not at the deferred deletion, which waits until control is back in
    // the loop that asked for it: a modal window's own loop runs in between, and the
    // player may move the window there.
    void Finish()
    {
        done_ = true;
        poll_.stop();
        giveUp_.stop();
        if (window_)
            window_->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> window_;
    QTimer poll_;
    QTimer giveUp_;
    bool placedOnce_ = false;
    bool painted_ = false;
    bool done_ = false;
    QMargins placedFor_;
    QSize placedSize_;
    QPoint target_;
};

} // namespace

void PlaceFrame(QWidget* window)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        new FramePlacer(window);
}

} // namespace vcl
