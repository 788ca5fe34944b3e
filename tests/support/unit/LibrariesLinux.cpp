// SPDX-License-Identifier: MIT
// The libraries of the process on Linux: the files it has mapped, from /proc.
#include "support/unit/Libraries.h"

#include <QFile>

#include <gtest/gtest.h>

namespace support {

bool LibraryLoadedFrom(const QString& folder)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read /proc/self/maps";
        return false;
    }
    const QByteArray inside = '/' + folder.toUtf8() + '/';
    return maps.readAll().contains(inside);
}

} // namespace support
