// SPDX-License-Identifier: MIT
// What blobrush-draw writes and the program reads: its pictures by upper-case name.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace res::embedded {

struct Picture {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};

// Defined in the source file that blobrush-draw generates.
std::span<const Picture> Pictures();

} // namespace res::embedded
