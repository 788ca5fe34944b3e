// SPDX-License-Identifier: MIT
// The installed tree file by file: program, manual page, desktop entry and AppStream
// metainfo, and the desktop's own validators on them. The Debian package has its own test,
// in tests/debian/package/.
#include "install/unit/Kit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <map>
#include <vector>

using install::Install;
using install::kTool;
using installed::kAppId;
using installed::Outcome;

namespace {

// The keys of a desktop entry's main group.
std::map<QString, QString> ReadDesktopEntry(const QString& path)
{
    // A file that cannot be opened gives an empty map, which the desktop entry test reports as a
    // missing entry.
    std::map<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    // Lines before the first group header are ignored, and any other group switches the flag off
    // again, so a Name or Exec in a later group cannot overwrite the main one.
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Only the first equals sign separates key and value: "Exec=env A=b" gives the key "Exec"
        // and the value "env A=b". A key that occurs twice keeps its last value.
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1);
    }
    return keys;
}

// The text of every element of the metainfo, by its path ("component/provides/binary"),
// and of the attributes that matter here, as "path@attribute".
std::multimap<QString, QString> ReadMetainfo(const QString& path)
{
    // A multimap, because a path may occur many times, as with several paragraphs or releases.
    std::multimap<QString, QString> found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    QXmlStreamReader xml(&file);
    // The names of the elements now open, outermost first; joined with slashes they are the path
    // of the current one.
    QStringList open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            open << xml.name().toString();
            const QString here = open.join(QLatin1Char('/'));
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                found.emplace(here + QLatin1Char('@') + attribute.name().toString(), attribute.value().toString());
            // The empty entry records that the element exists even if it holds no text, and adds
            // nothing when TextOf joins the values.
            found.emplace(here, QString());
            break;
        }
        // Whitespace that only indents the markup is skipped. Text around a child element arrives
        // in pieces: "a <em>b</em> c" in a paragraph adds "a" and "c" under its path and "b" under
        // the path ending in "/em".
        case QXmlStreamReader::Characters:
            if (!xml.isWhitespace() && !open.isEmpty())
                found.emplace(open.join(QLatin1Char('/')), xml.text().toString().simplified());
            break;
        // The reader reports an end only for an element it has started, so the list is never empty
        // here.
        case QXmlStreamReader::EndElement: open.removeLast(); break;
        default: break;
        }
    }
    // Malformed XML ends the loop early; the calling test is then marked failed but still gets
    // what was read up to the error.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return found;
}

// Joins every value at the path with nothing in between, and gives an empty string for a path that
// is absent. A second name element would therefore make "BlobrushBlobrush" and fail a comparison
// with the single name.
QString TextOf(const std::multimap<QString, QString>& metainfo, const QString& path)
{
    QString text;
    const auto [first, last] = metainfo.equal_range(path);
    for (auto it = first; it != last; ++it)
        text += it->second;
    return text;
}

TEST_F(Install, ProgramInBin)
{
    const QFileInfo program(Path(QStringLiteral("bin/blobrush")));
    // A directory can count as executable too, so both checks are needed.
    EXPECT_TRUE(program.isFile());
    EXPECT_TRUE(program.isExecutable());
    // games/ and Debian's own documents are the package's alone.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("games"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("share/doc/blobrush"))));
}

TEST_F(Install, ManualPageCompressedInSectionSix)
{
    QFile page(Path(QStringLiteral("share/man/man6/blobrush.6.gz")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    const QByteArray head = page.read(10);
    // A shorter file would leave the slices below incomplete; the time stamp takes bytes 4 to 7 of
    // the header.
    ASSERT_EQ(head.size(), 10);
    EXPECT_EQ(head.left(2), QByteArray("\x1f\x8b")) << "not gzip";
    // No time stamp in the header, so every build makes the same bytes.
    EXPECT_EQ(head.mid(4, 4), QByteArray(4, '\0'));
}

TEST_F(Install, DesktopEntryStartsTheInstalledProgramWithItsIcon)
{
    // Not const, because operator[] inserts missing keys: an absent key reads as an empty string
    // and fails its comparison.
    auto keys = ReadDesktopEntry(DesktopFile());
    ASSERT_FALSE(keys.empty()) << "no desktop entry at " << DesktopFile().toStdString();
    EXPECT_EQ(keys[QStringLiteral("Type")], QStringLiteral("Application"));
    EXPECT_EQ(keys[QStringLiteral("Name")], QStringLiteral("Blobrush"));
    EXPECT_EQ(keys[QStringLiteral("Categories")], QStringLiteral("Game;ArcadeGame;"));
    EXPECT_EQ(keys[QStringLiteral("Icon")], kAppId);
    EXPECT_EQ(keys[QStringLiteral("Terminal")], QStringLiteral("false"));
    // The command must be the program that the same install put in bin/.
    const QString command = keys[QStringLiteral("Exec")].section(QLatin1Char(' '), 0, 0);
    // An empty command would make the path below the bin directory itself, which can pass as
    // executable.
    EXPECT_FALSE(command.isEmpty());
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("bin/") + command)).isExecutable()) << command.toStdString();
}

TEST_F(Install, MetainfoDescribesTheGame)
{
    const auto metainfo = ReadMetainfo(MetainfoFile());
    ASSERT_FALSE(metainfo.empty()) << "no metainfo at " << MetainfoFile().toStdString();
    EXPECT_EQ(TextOf(metainfo, QStringLiteral("component@type")), QStringLiteral("desktop-application"));
    EXPECT_EQ(TextOf(metainfo, QStringLiteral("component/id")), kAppId);
    EXPECT_EQ(TextOf(metainfo, QStringLiteral("component/name")), QStringLiteral("Blobrush"));
    EXPECT_FALSE(TextOf(metainfo, QStringLiteral("component/summary")).isEmpty());
    EXPECT_FALSE(TextOf(metainfo, QStringLiteral("component/description/p")).isEmpty());
    EXPECT_EQ(TextOf(metainfo, QStringLiteral("component/content_rating@type")), QStringLiteral("oars-1.1"));
    // What it points at must be what the install put there.
    EXPECT_EQ(TextOf(metainfo, QStringLiteral("component/launchable@type")), QStringLiteral("desktop-id"));
    EXPECT_EQ(TextOf(metainfo, QStringLiteral("component/launchable")), QFileInfo(DesktopFile()).fileName());
    // Asking for a plain file also catches a missing binary element, whose empty text would leave
    // just the bin directory.
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("bin/") + TextOf(metainfo, QStringLiteral("component/provides/binary"))))
                    .isFile());
    // The newest release comes first and is the version being built.
    const auto release = metainfo.find(QStringLiteral("component/releases/release@version"));
    ASSERT_NE(release, metainfo.end());
    EXPECT_EQ(release->second, QStringLiteral(BLOBRUSH_VERSION));
}

struct Validator {
    const char* program;
    std::vector<const char*> arguments;
    bool metainfo;
};

TEST_F(Install, ValidatorsAcceptTheDesktopFiles)
{
    const Validator validators[] = {
        {"desktop-file-validate", {}, false},
        {"appstreamcli", {"validate", "--no-net"}, true},
    };
    // Counts the validators actually run, so that a missing one shows up as a skip and not as a
    // silent pass.
    int ran = 0;
    for (const Validator& validator : validators) {
        SCOPED_TRACE(validator.program);
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(validator.program));
        if (program.isEmpty())
            continue;
        QStringList arguments;
        for (const char* argument : validator.arguments)
            arguments << QString::fromLatin1(argument);
        arguments << (validator.metainfo ? MetainfoFile() : DesktopFile());
        const Outcome outcome = support::run(program, arguments, kTool);
        EXPECT_EQ(outcome.code, 0) << QString(outcome.output + outcome.errors).toStdString();
        ++ran;
    }
    // The skip comes after the loop so that the validators present still run: with one of the two
    // installed, ran is 1 and the test is skipped, unless that one rejected its file, since a
    // failure outweighs a skip.
    if (ran < int(std::size(validators)))
        GTEST_SKIP() << "validators missing: install desktop-file-utils and appstream to run them all";
}

} // namespace
