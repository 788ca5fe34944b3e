// SPDX-License-Identifier: MIT
// What the picture tests share: the carried pictures decoded by name, the magenta that
// stands for transparency, and little-endian fields read and written in raw bytes.
#pragma once

#include "support/unit/Fixture.h"

#include "res/Resources.h"
#include "vcl/Bitmap.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pictures {

inline constexpr QRgb kMagenta = qRgb(255, 0, 255);

inline std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
inline std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace pictures
