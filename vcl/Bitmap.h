// SPDX-License-Identifier: MIT
// Decoders for the device-independent bitmaps and icon images that the program carries.
#pragma once
#include <QImage>
#include <cstdint>
#include <span>

namespace vcl {

// A 24-bit uncompressed DIB (40-byte header, no file header) as an RGB32 image; a null image if the bytes are not one.
QImage DecodeDib(std::span<const std::uint8_t> bytes);

// A 4-bit icon image with its AND mask as an ARGB32 image, masked pixels fully transparent; null if malformed.
QImage DecodeIconImage(std::span<const std::uint8_t> bytes);

} // namespace vcl
