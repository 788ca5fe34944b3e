// SPDX-License-Identifier: MIT
// Reading the two DIB kinds the program embeds, trusting nothing in their headers.
#include "vcl/Bitmap.h"

#include <cstdlib>

namespace vcl {
namespace {

// Turns the bytes of a bare DIB or of an icon image into a QImage, or into a null image when a
// check fails. Both decoders first let ReadInfoHeader accept or refuse the header, then work out
// where each block of palette, pixels and mask begins. They compare the end of the last block with
// the span's size before touching a pixel, because Read32, Read16 and the row loops index without
// checks of their own.
constexpr std::size_t kInfoHeaderSize = 40;
// Far beyond any picture we carry; keeps a corrupt header from asking for gigabytes.
constexpr std::int64_t kMaxSide = 4096;

// Low byte first, so 28 00 00 00 reads as 40. Each byte is widened to unsigned before the shift,
// since a high byte of 0x80 or more would otherwise reach an int's sign bit.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8
        | static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

struct InfoHeader {
    // 64 bits wide, so that std::abs can negate even the lowest 32-bit height, -2147483648.
    std::int64_t width;
    std::int64_t height; // negative for rows stored top row first
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t compression;
    std::uint32_t coloursUsed;
};

bool ReadInfoHeader(std::span<const std::uint8_t> bytes, InfoHeader& header)
{
    // The size test must come first: it is what lets every fixed offset below be read.
    if (bytes.size() < kInfoHeaderSize || Read32(bytes, 0) != kInfoHeaderSize)
        return false;
    // The cast to a signed 32-bit value brings back the minus sign of a top-down height.
    header.width = static_cast<std::int32_t>(Read32(bytes, 4));
    header.height = static_cast<std::int32_t>(Read32(bytes, 8));
    header.planes = Read16(bytes, 12);
    header.bitCount = Read16(bytes, 14);
    header.compression = Read32(bytes, 16);
    header.coloursUsed = Read32(bytes, 32);
    return header.planes == 1 && header.compression == 0 && header.width > 0 && header.width <= kMaxSide
        && header.height != 0 && std::abs(header.height) <= kMaxSide;
}

std::size_t RowBytes(std::int64_t width, int bitCount)
{
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which round up to 4
    // words, so 16 bytes for 15 bytes of pixels.
    return static_cast<std::size_t>((width * bitCount + 31) / 32 * 4);
}

} // namespace

QImage DecodeDib(std::span<const std::uint8_t> bytes)
{
    InfoHeader h{};
    if (!ReadInfoHeader(bytes, h) || h.bitCount != 24 || h.coloursUsed > 256)
        return {};
    const auto width = static_cast<int>(h.width);
    const auto height = static_cast<int>(std::abs(h.height));
    const std::size_t rowBytes = RowBytes(width, 24);
    // A 24-bit DIB may still carry a colour table, meant only as a hint for palette screens.
    const std::size_t pixelsAt = kInfoHeaderSize + std::size_t{h.coloursUsed} * 4;
    if (bytes.size() < pixelsAt + rowBytes * static_cast<std::size_t>(height))
        return {};

    QImage image(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        // With a positive height of 3, stored row 0 lands on y 2, the bottom line.
        const int y = h.height > 0 ? height - 1 - row : row;
        const std::uint8_t* src = bytes.data() + pixelsAt + rowBytes * static_cast<std::size_t>(row);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, src += 3)
            dst[x] = qRgb(src[2], src[1], src[0]);
    }
    return image;
}

QImage DecodeIconImage(std::span<const std::uint8_t> bytes)
{
    InfoHeader h{};
    // The header's height covers the colour rows and the mask rows together, both stored bottom row first.
    if (!ReadInfoHeader(bytes, h) || h.bitCount != 4 || h.height < 0 || h.height % 2 != 0 || h.coloursUsed > 16)
        return {};
    const auto width = static_cast<int>(h.width);
    const auto height = static_cast<int>(h.height / 2);
    // Zero colours used stands for the full 16 that 4 bits can index.
    const std::size_t paletteSize = h.coloursUsed == 0 ? 16 : h.coloursUsed;
    const std::size_t colourRowBytes = RowBytes(width, 4);
    const std::size_t maskRowBytes = RowBytes(width, 1);
    const std::size_t colourAt = kInfoHeaderSize + paletteSize * 4;
    const std::size_t maskAt = colourAt + colourRowBytes * static_cast<std::size_t>(height);
    if (bytes.size() < maskAt + maskRowBytes * static_cast<std::size_t>(height))
        return {};

    QImage image(width, height, QImage::Format_ARGB32);
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        const std::uint8_t* colours = bytes.data() + colourAt + colourRowBytes * static_cast<std::size_t>(row);
        const std::uint8_t* mask = bytes.data() + maskAt + maskRowBytes * static_cast<std::size_t>(row);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x 10 tests 0x20 in byte 1.
            if (mask[x / 8] & (0x80 >> (x % 8))) {
                dst[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // Two pixels share a byte, the left one in the high half: 0x3A gives 3, then 10.
            const std::size_t index = x % 2 == 0 ? colours[x / 2] >> 4 : colours[x / 2] & 0x0F;
            // A palette shorter than 16 can be overrun by an index, which voids the whole image;
            // masked pixels never get this far.
            if (index >= paletteSize)
                return {};
            const std::uint8_t* entry = bytes.data() + kInfoHeaderSize + index * 4;
            dst[x] = qRgb(entry[2], entry[1], entry[0]);
        }
    }
    return image;
}

} // namespace vcl
