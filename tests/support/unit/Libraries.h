// SPDX-License-Identifier: MIT
// Which libraries the test's own process has loaded, as the system tells.
#pragma once

#include <QString>

namespace support {

// Whether a library loaded into this process lies in a folder of this name (Qt's image readers
// in "imageformats", say).
bool LibraryLoadedFrom(const QString& folder);

} // namespace support
