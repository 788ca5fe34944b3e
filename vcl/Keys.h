// SPDX-License-Identifier: MIT
// The Windows virtual-key codes that key events carry, from Qt's keys (internal).
#pragma once

#include "vcl/Classes.h"

namespace vcl {

// Windows virtual-key code of a Qt key, 0 for keys without one.
Word VirtualKeyOf(int qtKey);

} // namespace vcl
