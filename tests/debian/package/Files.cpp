// SPDX-License-Identifier: MIT
// The Debian package's files: each where Debian wants it, a desktop entry that starts the
// program in games, and a manual page that man reads without a warning.
#include "debian/package/Kit.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

using namespace package;

namespace {

TEST_F(Package, FilesLandWhereDebianWantsThem)
{
    struct Wanted {
        QString path;
        bool executable;
    };
    std::vector<Wanted> wanted = {
        {QStringLiteral("usr/games/blobrush"), true},
        {QStringLiteral("usr/share/applications/") + kAppId + QStringLiteral(".desktop"), false},
        {QStringLiteral("usr/share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"), false},
        {QStringLiteral("usr/share/man/man6/blobrush.6.gz"), false},
        {QStringLiteral("usr/share/doc/blobrush/copyright"), false},
        {QStringLiteral("usr/share/doc/blobrush/changelog.Debian.gz"), false},
    };
    for (int size : kIconSizes)
        wanted.push_back({QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId), false});
    for (const Wanted& file : wanted) {
        const QFileInfo info(Path(file.path));
        EXPECT_TRUE(info.isFile()) << file.path.toStdString();
        EXPECT_EQ(info.isExecutable(), file.executable) << file.path.toStdString();
    }
    // The one program is the one in games/.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("usr/bin"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("usr/local"))));
}

// Exec names the program by its full path, so the menu starts it whatever PATH the
// session has.
TEST_F(Package, DesktopEntryStartsTheProgramInGames)
{
    const QString entry
        = ReadText(Path(QStringLiteral("usr/share/applications/") + kAppId + QStringLiteral(".desktop")));
    const QRegularExpressionMatch exec
        = QRegularExpression(QStringLiteral("^Exec=(\\S+)"), QRegularExpression::MultilineOption).match(entry);
    ASSERT_TRUE(exec.hasMatch()) << entry.toStdString();
    EXPECT_EQ(exec.captured(1), QStringLiteral("/usr/games/blobrush"));
    EXPECT_TRUE(QFileInfo(Root() + exec.captured(1)).isExecutable()) << exec.captured(1).toStdString();
}

// man renders the page without a complaint, and it covers what a player looks for.
TEST_F(Package, ManualPageReadsWithoutWarnings)
{
    const QString man = Tool("man");
    ASSERT_FALSE(man.isEmpty()) << "man (Debian package man-db) is needed to read the page";
    support::RunOptions options = kTool;
    options.environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    options.environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const Outcome page = support::run(man,
        {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"), QStringLiteral("-l"),
            Path(QStringLiteral("usr/share/man/man6/blobrush.6.gz"))},
        options);
    ASSERT_EQ(page.code, 0) << page.errors.toStdString();
    EXPECT_TRUE(page.errors.isEmpty()) << page.errors.toStdString();
    const QString text = page.output;
    EXPECT_TRUE(text.startsWith(QLatin1String("BLOBRUSH(6)"))) << text.left(200).toStdString();
    const char* headings[] = {"NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "MENUS", "OPTIONS", "FILES"};
    for (const char* heading : headings)
        EXPECT_TRUE(text.contains(QLatin1Char('\n') + QString::fromLatin1(heading) + QLatin1Char('\n'))) << heading;
    const char* phrases[] = {"blobrush - ", "r, f, d, g", "New Game", "Options", "Exit", "About",
        "no command-line options", "keeps no settings"};
    for (const char* phrase : phrases)
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(phrase))) << phrase;
    EXPECT_TRUE(text.contains(QStringLiteral("Blobrush ") + kVersion.section(QLatin1Char('-'), 0, 0)));
}

} // namespace
