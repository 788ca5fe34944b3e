// SPDX-License-Identifier: MIT
// Pixel storage for the drawing program and the byte layout of the two DIB kinds it writes.
#include "Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace draw {
namespace {

// 72 dots per inch, the resolution the pictures state for themselves.
constexpr std::int32_t kPixelsPerMetre = 2834;

// A pixel's index in IndexedCanvas is its place in this table, and EncodeIconImage4 writes the
// table out in the same order. Reordering it would recolour the icon, whose drawing code counts on
// 12 being blue and 9 red.
constexpr std::array<Rgb, 16> kStandardPalette{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Lowest byte first whatever the machine's own order: 2834, or 0x0B12, goes out as 12 0B 00 00.
void Put32(std::vector<std::uint8_t>& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Only the values that the two encoders set differently. It is written field by field, never
// copied as memory, so padding inside the struct cannot reach the output.
struct InfoHeader {
    std::int32_t width;
    std::int32_t height;
    std::uint16_t bitCount;
    std::int32_t imageSize;
    std::int32_t pixelsPerMetre;
};

// The order and widths are the format itself; together they make up the 40 bytes that the first
// field announces.
void PutInfoHeader(std::vector<std::uint8_t>& out, const InfoHeader& h)
{
    Put32(out, 40);
    Put32(out, h.width);
    Put32(out, h.height);
    Put16(out, 1); // planes
    Put16(out, h.bitCount);
    Put32(out, 0); // uncompressed
    Put32(out, h.imageSize);
    Put32(out, h.pixelsPerMetre);
    Put32(out, h.pixelsPerMetre);
    Put32(out, 0); // colours used: all that the bit count allows
    Put32(out, 0); // colours important: all
}

// Rows are padded to whole 32-bit words.
int RowBytes(int width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

} // namespace

Rgb Mix(Rgb from, Rgb to, double t)
{
    const double f = std::clamp(t, 0.0, 1.0);
    const auto channel
        = [f](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * f)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

Canvas::Canvas(int width, int height)
    : width_(width)
    , height_(height)
    , pixels_(static_cast<std::size_t>(width * height), kMagenta)
{
}

Rgb Canvas::At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

// The place must lie inside the picture, since nothing here checks it.
void Canvas::Set(int x, int y, Rgb colour) { pixels_[static_cast<std::size_t>(y * width_ + x)] = colour; }

IndexedCanvas::IndexedCanvas(int width, int height)
    : width_(width)
    , height_(height)
    , pixels_(static_cast<std::size_t>(width * height), kTransparent)
{
}

int IndexedCanvas::At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

void IndexedCanvas::Set(int x, int y, int index)
{
    // Checked before the index is formed: on a 32-pixel row, (32, 5) would otherwise land on (0,
    // 6).
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = index;
}

std::vector<std::uint8_t> EncodeDib24(const Canvas& canvas)
{
    const int rowBytes = RowBytes(canvas.Width(), 24);
    std::vector<std::uint8_t> out;
    PutInfoHeader(out, {canvas.Width(), canvas.Height(), 24, rowBytes * canvas.Height(), kPixelsPerMetre});
    for (int y = canvas.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgb c = canvas.At(x, y);
            out.insert(out.end(), {c.b, c.g, c.r});
        }
        // Zeros fill the row up to RowBytes: 10 pixels take 30 bytes, so 2 are added.
        out.resize(out.size() + static_cast<std::size_t>(rowBytes - canvas.Width() * 3), 0);
    }
    return out;
}

std::vector<std::uint8_t> EncodeIconImage4(const IndexedCanvas& canvas)
{
    const int w = canvas.Width();
    const int h = canvas.Height();
    const int colourRowBytes = RowBytes(w, 4);
    const int maskRowBytes = RowBytes(w, 1);
    std::vector<std::uint8_t> out;
    // The doubled height counts colour rows and mask rows together, while the image size is the
    // real byte count: at 32 pixels, (16 + 4) * 32 = 640.
    PutInfoHeader(out, {w, 2 * h, 4, (colourRowBytes + maskRowBytes) * h, 0});
    for (const Rgb& c : kStandardPalette)
        out.insert(out.end(), {c.b, c.g, c.r, 0});

    // Transparent pixels hold black in the colour rows, so the screen behind them is left as it is.
    for (int y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(colourRowBytes), 0);
        for (int x = 0; x < w; ++x) {
            // The -1 must become 0 before packing, or its set bits would spill over the
            // neighbouring pixel.
            const int index = canvas.At(x, y) == IndexedCanvas::kTransparent ? 0 : canvas.At(x, y);
            // Two pixels share a byte, the left one in the high half, hence the OR into a zeroed
            // row.
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // A second pass, because the whole mask follows the last colour row.
    for (int y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskRowBytes), 0);
        for (int x = 0; x < w; ++x) {
            // A set bit lets the screen show through, leftmost pixel in the highest bit: column 10
            // sets 0x20 in byte 1.
            if (canvas.At(x, y) == IndexedCanvas::kTransparent)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace draw
