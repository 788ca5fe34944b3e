// SPDX-License-Identifier: MIT
// The program's windows found and described from WindowTree.cpp; screenshots in ScreenGrab.cpp, or under a Wayland
// compositor by ImageMagick's import.
#include "support/desktop/ProgramWindows.h"
#include "support/desktop/DesktopDetail.h"

namespace e2e {

using namespace detail;

ProgramWindows::ProgramWindows(const XServer& server, const WaylandCompositor& compositor, ProgramUnderTest& program)
    : server_(server)
    , compositor_(compositor)
    , program_(program)
{
}

QImage ProgramWindows::screenshot(unsigned long window) const
{
    if (compositor_.waylandSocket().isEmpty())
        return grabWindow(server_.display(), window);
    // Weston's output, read over an X connection of the tests' own as quickly as the tests look, once showed a frame
    // seconds old, with the splash window long closed still on it (1 run in 8 side by side, cause unknown): there
    // the screen is read by ImageMagick's import, whose pace these tests have always passed at.
    const support::Ran result = server_.run(QStringLiteral("import"),
        {QStringLiteral("-silent"), QStringLiteral("-window"),
            window ? QStringLiteral("0x%1").arg(window, 0, 16) : QStringLiteral("root"), QStringLiteral("-depth"),
            QStringLiteral("8"), QStringLiteral("ppm:-")});
    QImage shot;
    if (result.code != 0 || !shot.loadFromData(result.bytes, "PPM"))
        fail(QStringLiteral("import cannot take a screenshot: ") + result.errors);
    return shot.convertToFormat(QImage::Format_RGB32);
}

std::vector<Window> ProgramWindows::windows(const QString& name) const
{
    const qint64 pid = program_.programId();
    if (pid <= 0)
        return {};
    // The program's own windows, found by the process id that Qt puts on each; at any depth, since a window
    // manager reparents them into its frames.
    std::vector<Window> found;
    for (const unsigned long id : searchWindows(server_.display(), {pid, name})) {
        if (id == server_.root())
            continue;
        if (std::optional<Window> w = window(id))
            found.push_back(*w);
    }
    return found;
}

std::optional<Window> ProgramWindows::window(unsigned long id) const
{
    // A window may close between the search and these questions; then it is simply no longer there.
    const std::optional<WindowFacts> facts = describeWindow(server_.display(), id);
    if (!facts)
        return std::nullopt;
    return Window{id, facts->name, facts->geometry, facts->overrideRedirect};
}

std::vector<unsigned long> ProgramWindows::programWindowsOn(const QString& display) const
{
    return searchWindows(display, {program_.programId()});
}

std::optional<Window> ProgramWindows::waitForWindow(const QString& name, std::chrono::milliseconds deadline)
{
    std::optional<Window> found;
    waitUntil(
        [&] {
            const std::vector<Window> all = windows(name);
            if (!all.empty())
                found = all.front();
            return found.has_value() || !program_.programRunning();
        },
        deadline);
    return found;
}

bool ProgramWindows::viewable(unsigned long window) const { return isViewable(server_.display(), window); }

} // namespace e2e
