// SPDX-License-Identifier: MIT
// Looking up the embedded pictures by name, as the platform's resource functions would.
#include "res/Resources.h"

#include <algorithm>

#include "res/draw/Embedded.h"

namespace res {
namespace {

// Resource names are plain ASCII, so no locale may change how they compare.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::span<const std::uint8_t> Find(std::string_view name)
{
    for (const embedded::Picture& picture : embedded::Pictures())
        if (std::ranges::equal(picture.name, name, {}, Upper, Upper))
            return picture.bytes;
    return {};
}

} // namespace res
