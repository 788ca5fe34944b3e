// SPDX-License-Identifier: MIT
// A window's property read over a connection of the tests' own, its values written out as xprop writes them.
#include "support/desktop/XConnection.h"

#include <QByteArray>

#include <vector>

namespace e2e::detail {

std::optional<QStringList> readProperty(const QString& display, unsigned long window, const QString& name)
{
    const Connection x(display);
    xcb_connection_t* c = x.get();
    const xcb_atom_t atom = x.atom(name.toLatin1().constData());
    if (atom == XCB_NONE)
        return std::nullopt;
    const xcb_window_t target = window ? window : x.root();
    const Reply<xcb_get_property_reply_t> reply = x.answer(
        xcb_get_property_reply, xcb_get_property(c, 0, target, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 16));
    if (!reply || reply->type == XCB_NONE)
        return std::nullopt;
    const int length = xcb_get_property_value_length(reply.get());
    const void* value = xcb_get_property_value(reply.get());
    QStringList values;
    if (reply->format == 8) {
        // Text, one string or several each ended by a null: each in double quotes.
        QList<QByteArray> parts = QByteArray(static_cast<const char*>(value), length).split('\0');
        if (parts.size() > 1 && parts.back().isEmpty())
            parts.removeLast();
        for (const QByteArray& part : parts)
            values << QLatin1Char('"')
                    + (reply->type == XCB_ATOM_STRING ? QString::fromLatin1(part) : QString::fromUtf8(part))
                    + QLatin1Char('"');
        return values;
    }
    if (reply->format == 16) {
        const auto* items = static_cast<const uint16_t*>(value);
        for (int i = 0; i < length / 2; ++i)
            values << QString::number(items[i]);
        return values;
    }
    const auto* items = static_cast<const uint32_t*>(value);
    const int count = length / 4;
    if (reply->type == XCB_ATOM_ATOM) {
        // Every name asked for before the first answer is read.
        std::vector<xcb_get_atom_name_cookie_t> asked;
        for (int i = 0; i < count; ++i)
            asked.push_back(xcb_get_atom_name(c, items[i]));
        for (const xcb_get_atom_name_cookie_t cookie : asked) {
            const Reply<xcb_get_atom_name_reply_t> atomName = x.answer(xcb_get_atom_name_reply, cookie);
            values << (atomName ? QString::fromLatin1(
                           xcb_get_atom_name_name(atomName.get()), xcb_get_atom_name_name_length(atomName.get()))
                                : QString());
        }
        return values;
    }
    for (int i = 0; i < count; ++i) {
        if (reply->type == XCB_ATOM_CARDINAL)
            values << QString::number(items[i]);
        else if (reply->type == XCB_ATOM_INTEGER)
            values << QString::number(static_cast<int32_t>(items[i]));
        else // window ids, and whatever else xprop knows no format for
            values << QStringLiteral("0x%1").arg(items[i], 0, 16);
    }
    return values;
}

} // namespace e2e::detail
