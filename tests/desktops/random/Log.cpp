// SPDX-License-Identifier: MIT
// The storm's log of its last inputs, and the screenshots that failures keep.
#include "desktops/random/Log.h"

#include <QDir>
#include <QImage>

#include <iostream>
#include <stdexcept>

namespace storm {

// Keeps the storm's last 40 inputs, each stamped with the seconds since the start time, and builds
// the tail of a failure's message from them. Times mean something only once SetStart() has run,
// since start_ is otherwise the clock's epoch.
void Log::note(const QString& what)
{
    const double at = std::chrono::duration<double>(Clock::now() - start_).count();
    recent_.push_back(QStringLiteral("%1 s  ").arg(at, 7, 'f', 2) + what);
    if (verbose_)
        std::cout << "[ input    ] " << recent_.back().toStdString() << std::endl;
    while (recent_.size() > 40)
        recent_.pop_front();
}

std::string Log::recent() const
{
    std::string text = "\nseed " + std::to_string(seed_) + "; the last inputs, oldest first:";
    for (const QString& line : recent_)
        text += "\n  " + line.toStdString();
    return text;
}

QString Log::keepScreenshot()
{
    // The counter rises even when the capture throws, so no name repeats within a run: seed 42
    // gives blobrush-storm-42-0.png, then blobrush-storm-42-1.png.
    const QString path = QDir::temp().filePath(QStringLiteral("blobrush-storm-%1-%2.png").arg(seed_).arg(shots_++));
    try {
        desktop_.screenshot().save(path);
    } catch (const std::runtime_error&) {
        return QStringLiteral("(none taken)");
    }
    return path;
}

} // namespace storm
