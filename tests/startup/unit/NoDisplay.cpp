// SPDX-License-Identifier: MIT
// The real program started where no desktop can be reached: one line that says so and
// names what it tried, exit code 1, no crash.
#include "support/Process.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Starts the real program as a child process once per Setting, in an environment that leads to no
// reachable display, and judges it by exit code and output alone. The test body first strips the
// display variables, then adds the entries of the current Setting, runs the program to its end and
// checks the one error line against the text that Setting expects.
struct Setting {
    const char* name;
    // NAME=value entries; DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset unless given.
    QStringList environment;
    // What the line must name.
    QString named;
};
void PrintTo(const Setting& setting, std::ostream* out) { *out << setting.name; }

class NoDisplay : public ::testing::TestWithParam<Setting> { };

TEST_P(NoDisplay, SaysSoInOneLineAndExitsWithCode1)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // WAYLAND_SOCKET has to go too: libwayland takes an already open connection from it before it
    // looks at WAYLAND_DISPLAY.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"})
        env.remove(QString::fromLatin1(variable));
    // An empty runtime folder holds no Wayland socket. With the caller's own folder, a client
    // without WAYLAND_DISPLAY could still find the default wayland-0 there and open a window.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const QString& entry : GetParam().environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));

    support::RunOptions options;
    options.environment = env;
    const support::Ran program = support::run(QStringLiteral(BLOBRUSH_EXE), {}, options);
    ASSERT_TRUE(program.ended) << "the program waits for a desktop that is not there: " << program.errors.toStdString();
    EXPECT_EQ(program.code, 1) << "the program crashed or gave another code";

    const QString& errors = program.errors;
    const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // This must stop the test on a mismatch, since front() below needs a line to exist.
    ASSERT_EQ(lines.size(), 1) << errors.toStdString();
    EXPECT_TRUE(lines.front().contains(QStringLiteral("graphical desktop"))) << errors.toStdString();
    EXPECT_TRUE(lines.front().contains(GetParam().named)) << errors.toStdString();
    // Leaving out the first letter matches both "Reinstall" and "reinstall", the advice in Qt's
    // own message about a missing platform plugin.
    EXPECT_FALSE(errors.contains(QStringLiteral("einstall"))) << errors.toStdString();
    EXPECT_TRUE(program.bytes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Settings, NoDisplay,
    ::testing::Values(Setting{"NothingSet", {}, QStringLiteral("no X11 display")},
        Setting{"XDisplayGone", {QStringLiteral("DISPLAY=:987")}, QStringLiteral("':987'")},
        Setting{"WaylandDisplayGone", {QStringLiteral("WAYLAND_DISPLAY=wayland-77")}, QStringLiteral("'wayland-77'")},
        Setting{"X11ChosenButGone", {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:986")},
            QStringLiteral("':986'")},
        Setting{"WaylandChosenButNoneSet", {QStringLiteral("QT_QPA_PLATFORM=wayland")},
            QStringLiteral("no Wayland display")}),
    [](const ::testing::TestParamInfo<Setting>& test) { return std::string(test.param.name); });

} // namespace
