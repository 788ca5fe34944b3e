// SPDX-License-Identifier: MIT
// What the tests of the installed tree and of the Debian package share: the program's id and the sizes of its theme
// icons, as the build gives them, and the tools that install, pack and judge, run to their end.
#pragma once

#include "AppInfo.h"
#include "support/Process.h"

#include <QString>

namespace installed {

inline const QString kAppId = QStringLiteral(BLOBRUSH_APP_ID);
// The sizes the install rules make the theme icon in.
inline constexpr int kIconSizes[] = {BLOBRUSH_ICON_SIZES};

using Outcome = support::Ran;

// Installing, packing and judging a package take minutes on a busy machine. Merged, a tool's output and errors
// come together, as a person at a terminal reads them.
inline support::RunOptions ToolRun(bool merged)
{
    support::RunOptions options;
    options.deadline = std::chrono::minutes(5);
    options.merged = merged;
    return options;
}

} // namespace installed
