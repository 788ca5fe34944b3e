// SPDX-License-Identifier: MIT
// The libraries of the process on Windows: its modules, from the process status API.
#include "support/unit/Libraries.h"

#include <QDir>

#include <vector>

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>

namespace support {

bool LibraryLoadedFrom(const QString& folder)
{
    std::vector<HMODULE> modules(256);
    DWORD needed = 0;
    for (;;) {
        const auto bytes = DWORD(modules.size() * sizeof(HMODULE));
        if (!EnumProcessModules(GetCurrentProcess(), modules.data(), bytes, &needed)) {
            ADD_FAILURE() << "cannot list the process's modules";
            return false;
        }
        if (needed <= bytes)
            break;
        modules.resize(needed / sizeof(HMODULE));
    }
    modules.resize(needed / sizeof(HMODULE));
    const QString inside = QLatin1Char('/') + folder + QLatin1Char('/');
    for (HMODULE module : modules) {
        wchar_t path[MAX_PATH];
        const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
        if (QDir::fromNativeSeparators(QString::fromWCharArray(path, int(length)))
                .contains(inside, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace support
