// SPDX-License-Identifier: MIT
// Window properties read through WindowProperty.cpp, and the numbers in the ones the window manager reads or writes.
#include "support/desktop/WindowProperties.h"
#include "support/desktop/DesktopDetail.h"

#include <algorithm>

namespace e2e {

using namespace detail;

// Reads go through property(), which asks the server anew on each call, so two calls may see
// different states. The typed readers turn its strings into numbers and check the count of values
// before indexing. What is missing comes back as nothing, 0, an empty list or false, depending on
// the reader.
std::optional<QStringList> WindowProperties::property(
    unsigned long window, const QString& name, const QString& display) const
{
    return readProperty(display.isEmpty() ? server_.display() : display, window, name);
}

std::optional<MotifHints> WindowProperties::motifHints(unsigned long window) const
{
    const std::optional<QStringList> values = property(window, QStringLiteral("_MOTIF_WM_HINTS"));
    // Only the first three values are used: a longer property is accepted, a shorter one counts as
    // no hints.
    if (!values || values->size() < 3)
        return std::nullopt;
    return MotifHints{static_cast<unsigned>(number(values->at(0))), static_cast<unsigned>(number(values->at(1))),
        static_cast<unsigned>(number(values->at(2)))};
}

unsigned long WindowProperties::transientFor(unsigned long window, const QString& display) const
{
    const std::optional<QStringList> values = property(window, QStringLiteral("WM_TRANSIENT_FOR"), display);
    return values && !values->isEmpty() ? number(values->front()) : 0;
}

// The property's second and third values change places, because QMargins takes left, top, right,
// bottom: 5, 5, 24, 6 becomes QMargins(5, 24, 5, 6).
std::optional<QMargins> WindowProperties::frameExtents(unsigned long window) const
{
    const std::optional<QStringList> values = property(window, QStringLiteral("_NET_FRAME_EXTENTS"));
    if (!values || values->size() != 4)
        return std::nullopt;
    // Left, right, top, bottom.
    return QMargins(
        int(number(values->at(0))), int(number(values->at(2))), int(number(values->at(1))), int(number(values->at(3))));
}

std::vector<unsigned long> WindowProperties::stacking() const
{
    std::vector<unsigned long> ids;
    if (const std::optional<QStringList> values = property(0, QStringLiteral("_NET_CLIENT_LIST_STACKING")))
        for (const QString& v : *values)
            ids.push_back(number(v));
    return ids;
}

// Both positions come from one reading of the list, where a later place means higher. A window
// missing from the list gives false, so false alone does not prove that `upper` lies below.
bool WindowProperties::stackedAbove(unsigned long upper, unsigned long lower) const
{
    const std::vector<unsigned long> order = stacking();
    const auto u = std::find(order.begin(), order.end(), upper);
    const auto l = std::find(order.begin(), order.end(), lower);
    return u != order.end() && l != order.end() && u > l;
}

} // namespace e2e
