// SPDX-License-Identifier: MIT
// The picture decoders against damaged bytes, and rows stored top down.
#include "pictures/unit/Kit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pictures;

namespace {

// ---- Decoders against bad bytes ----

using Damage = std::function<void(std::vector<std::uint8_t>&)>;
// One named way to spoil an otherwise good picture; the name appears in the failure message.
struct BadCase {
    const char* what;
    Damage damage;
};

// The size must be below the picture's own, since resize would otherwise append zero bytes instead
// of cutting.
Damage Truncate(std::size_t size)
{
    return [size](std::vector<std::uint8_t>& b) { b.resize(size); };
}
// The offset and value are captured by copy, because the damage runs after this function has
// returned.
Damage Field32(std::size_t at, std::uint32_t value)
{
    return [at, value](std::vector<std::uint8_t>& b) { Put32(b, at, value); };
}
// Writes the low byte first, matching Le16.
Damage Field16(std::size_t at, std::uint16_t value)
{
    return [at, value](std::vector<std::uint8_t>& b) {
        b[at] = static_cast<std::uint8_t>(value);
        b[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
}

// Makes a writable copy, so the damage does not touch the bytes that res::Find hands out.
std::vector<std::uint8_t> Copy(const char* name)
{
    const auto bytes = res::Find(name);
    return {bytes.begin(), bytes.end()};
}

TEST(Bitmap, DecodeDibRejectsDamagedBytes)
{
    // Signed fields explain some values: 0xFFFFFFE0 is -32 and 0x80000001 is -2147483647. Four
    // colour entries of 4 bytes would move the end of the pixels to 40 + 16 + 3072 = 3128, past
    // the 3112 bytes present.
    const BadCase cases[] = {
        {"empty", Truncate(0)},
        {"header cut short", Truncate(39)},
        {"header only", Truncate(40)},
        {"last byte missing", Truncate(3111)},
        {"core header size", Field32(0, 12)},
        {"zero width", Field32(4, 0)},
        {"negative width", Field32(4, 0xFFFFFFE0)},
        {"enormous width", Field32(4, 0x7FFFFFFF)},
        {"zero height", Field32(8, 0)},
        {"enormous height", Field32(8, 0x80000001)},
        {"two planes", Field16(12, 2)},
        {"8 bits per pixel", Field16(14, 8)},
        {"32 bits per pixel", Field16(14, 32)},
        {"run-length compressed", Field32(16, 1)},
        {"colour table past the end", Field32(32, 0xFFFFFFFF)},
        {"colour table pushes pixels past the end", Field32(32, 4)},
    };
    // The undamaged picture must decode, or the rejections below would prove nothing.
    ASSERT_FALSE(vcl::DecodeDib(res::Find("BOLL1")).isNull());
    for (const BadCase& c : cases) {
        // A fresh copy for each case, so damages do not add up.
        std::vector<std::uint8_t> bytes = Copy("BOLL1");
        c.damage(bytes);
        EXPECT_TRUE(vcl::DecodeDib(bytes).isNull()) << c.what;
    }
    // An intact picture of the wrong kind, with 4 bits per pixel, must be refused too.
    EXPECT_TRUE(vcl::DecodeDib(res::Find("MAINICON")).isNull());
}

TEST(Bitmap, DecodeDibReadsTopDownRows)
{
    std::vector<std::uint8_t> bytes = Copy("BOLL1");
    // A negative height declares the top row to be stored first. The pixel bytes stay as they
    // were, so the result is the usual picture upside down.
    Put32(bytes, 8, static_cast<std::uint32_t>(-32));
    const QImage flipped = vcl::DecodeDib(bytes);
    ASSERT_FALSE(flipped.isNull());
    EXPECT_EQ(flipped, CarriedPicture("BOLL1").mirrored(false, true));
}

TEST(Bitmap, DecodeIconImageRejectsDamagedBytes)
{
    // The cuts follow the layout: header to 40, palette to 104, colour rows to 616, mask to 744.
    // The height counts colour and mask rows together, 64 for 32 visible rows, so an odd one
    // cannot be halved.
    const BadCase cases[] = {
        {"empty", Truncate(0)},
        {"header only", Truncate(40)},
        {"palette only", Truncate(104)},
        {"mask missing", Truncate(616)},
        {"last byte missing", Truncate(743)},
        {"core header size", Field32(0, 12)},
        {"zero width", Field32(4, 0)},
        {"enormous width", Field32(4, 0x7FFFFFFF)},
        {"odd height", Field32(8, 63)},
        {"negative height", Field32(8, static_cast<std::uint32_t>(-64))},
        {"two planes", Field16(12, 2)},
        {"24 bits per pixel", Field16(14, 24)},
        {"compressed", Field32(16, 2)},
        {"more than 16 colours", Field32(32, 17)},
        {"pixels beyond a 2-colour palette", Field32(32, 2)},
    };
    ASSERT_FALSE(vcl::DecodeIconImage(res::Find("MAINICON")).isNull());
    for (const BadCase& c : cases) {
        std::vector<std::uint8_t> bytes = Copy("MAINICON");
        c.damage(bytes);
        EXPECT_TRUE(vcl::DecodeIconImage(bytes).isNull()) << c.what;
    }
    EXPECT_TRUE(vcl::DecodeIconImage(res::Find("BOLL1")).isNull());
}

} // namespace
