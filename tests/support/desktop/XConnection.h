// SPDX-License-Identifier: MIT
// A connection of the test desktop's own to an X server, opened for one question and closed after it (internal):
// the tests ask again and again while they wait, and a tool started for every question would cost more than the
// program under test.
#pragma once

#include "support/desktop/DesktopDetail.h"

#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace e2e::detail {

// A reply from the server, freed with it.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

class Connection {
public:
    explicit Connection(const QString& display)
        : xcb_(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    {
        if (xcb_connection_has_error(xcb_))
            fail(QStringLiteral("no connection to X server ") + display);
    }
    ~Connection() { xcb_disconnect(xcb_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    xcb_connection_t* get() const { return xcb_; }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(xcb_)).data->root; }

    // The reply to a request whose cookie `cookie` is; nothing if the server answered with an error, as it does
    // for a window that has gone.
    template <typename T, typename Cookie>
    Reply<T> answer(T* (*replyOf)(xcb_connection_t*, Cookie, xcb_generic_error_t**), Cookie cookie) const
    {
        xcb_generic_error_t* error = nullptr;
        Reply<T> reply(replyOf(xcb_, cookie, &error), &std::free);
        std::free(error);
        return reply;
    }

    // The atom of that name, XCB_NONE if the server has never heard of it.
    xcb_atom_t atom(const char* name) const
    {
        const Reply<xcb_intern_atom_reply_t> reply
            = answer(xcb_intern_atom_reply, xcb_intern_atom(xcb_, 1, std::strlen(name), name));
        return reply ? reply->atom : XCB_NONE;
    }

private:
    xcb_connection_t* xcb_;
};

} // namespace e2e::detail
