// SPDX-License-Identifier: MIT
// The pictures that the program carries inside itself, found by name without regard to case.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace res {

// The bytes of the named resource ("BOLL1", "boll1", "Boll1" all match), empty when none has that name.
std::span<const std::uint8_t> Find(std::string_view name);

} // namespace res
