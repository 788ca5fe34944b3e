// SPDX-License-Identifier: MIT
// Pictures being drawn, in 24-bit colour or in a 16-colour palette, and their encodings as DIBs.
#pragma once
#include <cstdint>
#include <vector>

namespace draw {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kMagenta{255, 0, 255};

// The colour a fraction t of the way from one colour to another, t held to 0..1; exact at both ends.
Rgb Mix(Rgb from, Rgb to, double t);

// Every pixel starts as magenta, the colour the image controls leave out.
class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const;
    void Set(int x, int y, Rgb colour);

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// Index -1 marks a transparent pixel; the others index the standard 16-colour palette.
class IndexedCanvas {
public:
    static constexpr int kTransparent = -1;
    IndexedCanvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int At(int x, int y) const;
    // Places outside the picture are ignored, so strokes may run off its edges.
    void Set(int x, int y, int index);

private:
    int width_;
    int height_;
    std::vector<int> pixels_;
};

// A 40-byte information header followed by the rows, bottom row first, no file header.
std::vector<std::uint8_t> EncodeDib24(const Canvas& canvas);

// An icon image as an icon resource stores it: header with doubled height, palette, colour rows, AND mask.
std::vector<std::uint8_t> EncodeIconImage4(const IndexedCanvas& canvas);

} // namespace draw
