// SPDX-License-Identifier: MIT
// Finding the desktop on Windows: there is always one, and Qt's own platform shows on it.
#include "vcl/Display.h"

namespace vcl {

bool PrepareDisplay(std::string&) { return true; }

void PreferPlainImages() { }

} // namespace vcl
