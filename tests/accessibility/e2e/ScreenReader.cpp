// SPDX-License-Identifier: MIT
// End to end: the real program as a screen reader meets it over AT-SPI, on a session bus of the test's own that
// starts the accessibility bus: each window's role and name, the combo boxes' labels and hints, the scores and the
// field. A failure prints the whole tree.
#include "support/desktop/Game.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <string>

using e2e::Desktop;
using e2e::Game;

namespace {

// The application's tree as AT-SPI gives it, one object a line, indented by depth.
class ScreenReader {
public:
    explicit ScreenReader(Desktop& desktop)
        : desktop_(desktop)
    {
    }

    QString tree()
    {
        support::RunOptions options;
        options.environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), desktop_.sessionBus());
        options.environment.insert(QStringLiteral("DISPLAY"), desktop_.display());
        options.environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        // Debian's own interpreter, which has the bindings, whatever comes first on the PATH.
        const support::Ran ran = support::run(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(BLOBRUSH_ATSPI_TREE), QStringLiteral("Blobrush")}, options);
        EXPECT_EQ(ran.code, 0) << ran.errors.toStdString();
        return ran.output;
    }

    // Waits until the tree holds a line that reads `line` once trimmed (with `depth` leading levels if given),
    // and says whether it came.
    bool waitForLine(const QString& line, int depth = -1)
    {
        return e2e::waitUntil([&] {
            last_ = tree();
            for (const QString& each : last_.split(QLatin1Char('\n'))) {
                const QString trimmed = each.trimmed();
                if (trimmed == line && (depth < 0 || each.indexOf(trimmed) == 2 * depth))
                    return true;
            }
            return false;
        });
    }

    // The tree as last read, for a failure.
    std::string last() const { return last_.toStdString(); }

private:
    Desktop& desktop_;
    QString last_;
};

TEST(ScreenReaderOverAtSpi, ReadsEveryWindowForWhatItIs)
{
    Desktop desktop;
    desktop.startSessionBus();
    Game game(desktop);
    game.launch({QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")});
    ScreenReader reader(desktop);

    // The splash names itself, though its title bar is blank.
    EXPECT_TRUE(reader.waitForLine(QStringLiteral("dialog | Blobrush |  |"), 1)) << reader.last();

    game.closeSplash();
    EXPECT_TRUE(reader.waitForLine(QStringLiteral("frame | Blobrush |  |"), 1)) << reader.last();
    for (const char* line : {
             "label | 0 | Player 1's score | Player 1:",
             "label | 0 | Player 2's score | Player 2:",
             "label | 100 points | The score that wins the game | Game ends at:",
             "frame | Play field |  |",
         })
        EXPECT_TRUE(reader.waitForLine(QString::fromUtf8(line))) << line << " is not in the tree:\n" << reader.last();

    game.choose(QStringLiteral("alt+g"), QStringLiteral("o"));
    for (const char* line : {
             "dialog | Options |  |",
             "combo box | Blue | Changes the color of Player1's ball | Color",
             "combo box | Red | Changes the color of Player2's ball | Color",
             "combo box | 2 | Changes Player1's speed | Speed",
             "combo box | 2 | Changes Player2's speed | Speed",
             "combo box | 2 | Changes the white ball's speed | Speed",
             "combo box | Large | Changes the size of the play field | Size",
             "check box | Totally screwed | The white ball starts changing direciton every two seconds |",
         })
        EXPECT_TRUE(reader.waitForLine(QString::fromUtf8(line))) << line << " is not in the tree:\n" << reader.last();
    desktop.key({QStringLiteral("Return")});

    game.choose(QStringLiteral("alt+h"), QStringLiteral("a"));
    EXPECT_TRUE(reader.waitForLine(QStringLiteral("dialog | About Blobrush |  |"), 1)) << reader.last();
    desktop.key({QStringLiteral("Return")});

    // No window of the program reads as a mere filler.
    for (const QString& each : reader.tree().split(QLatin1Char('\n')))
        EXPECT_FALSE(each.startsWith(QStringLiteral("  filler"))) << "a window reads as a filler:\n" << reader.last();
}

} // namespace
