// SPDX-License-Identifier: MIT
// The Debian package as a distribution would take it: CPack builds it from this build
// tree, lintian judges it, and unpacked into a scratch root it holds each file where
// Debian wants it.
#include "AppInfo.h"
#include "support/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

namespace {

const QString kAppId = QStringLiteral(BLOBRUSH_APP_ID);
const QString kVersion = QStringLiteral(BLOBRUSH_DEB_VERSION);
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

using Outcome = support::Ran;

// Packing and judging a package take a while on a busy machine.
Outcome RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {})
{
    support::RunOptions options;
    options.deadline = std::chrono::minutes(4);
    if (!environment.isEmpty())
        options.environment = environment;
    return support::run(program, arguments, options);
}

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text of a gzip file, through gzip itself; empty when it is no gzip file.
QString Gunzip(const QString& path)
{
    const Outcome outcome = RunTool(Tool("gzip"), {QStringLiteral("-dc"), path});
    return outcome.code == 0 ? outcome.output : QString();
}

// The package is built and unpacked once; every test reads it.
class Package : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        work_ = new QTemporaryDir;
        const Outcome pack = RunTool(QStringLiteral(BLOBRUSH_CPACK),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                QStringLiteral(BLOBRUSH_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                work_->filePath(QStringLiteral("out"))});
        if (pack.code != 0) {
            problem_ = "cpack failed:\n" + QString(pack.output + pack.errors).toStdString();
            return;
        }
        const QStringList debs
            = QDir(work_->filePath(QStringLiteral("out"))).entryList({QStringLiteral("*.deb")}, QDir::Files);
        if (debs.size() != 1) {
            problem_ = "cpack made not one .deb but: " + debs.join(QLatin1Char(' ')).toStdString();
            return;
        }
        deb_ = work_->filePath(QStringLiteral("out/") + debs.first());
        const Outcome unpack = RunTool(Tool("dpkg-deb"), {QStringLiteral("-x"), deb_, Root()});
        if (unpack.code != 0)
            problem_ = "dpkg-deb -x failed:\n" + unpack.errors.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete work_;
        work_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(problem_.empty()) << problem_; }

    static QString Root() { return work_->filePath(QStringLiteral("root")); }
    static QString Path(const QString& relative) { return Root() + QLatin1Char('/') + relative; }

    static inline QTemporaryDir* work_ = nullptr;
    static inline QString deb_;
    static inline std::string problem_;
};

// Everything lintian reports at the levels a distribution rejects, and any sign of a
// binary built without the distribution's hardening, at whatever level it comes.
TEST_F(Package, LintianFindsNoErrorOrWarningAndFullHardening)
{
    const QString lintian = Tool("lintian");
    ASSERT_FALSE(lintian.isEmpty()) << "lintian is needed to judge the package";
    const Outcome outcome = RunTool(lintian,
        {QStringLiteral("--display-info"), QStringLiteral("--pedantic"), QStringLiteral("--tag-display-limit"),
            QStringLiteral("0"), QStringLiteral("--color"), QStringLiteral("never"), QStringLiteral("--fail-on"),
            QStringLiteral("error,warning"), deb_});
    QStringList rejected;
    for (const QString& line : outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("E: ")) || line.startsWith(QLatin1String("W: "))
            || line.contains(QLatin1String(": hardening-")))
            rejected << line;
    }
    EXPECT_TRUE(rejected.isEmpty()) << rejected.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(outcome.code, 0) << QString(outcome.output + outcome.errors).toStdString();
}

TEST_F(Package, ControlFieldsNameTheGameAndWhatItNeeds)
{
    const Outcome fields = RunTool(Tool("dpkg-deb"), {QStringLiteral("--field"), deb_});
    ASSERT_EQ(fields.code, 0) << fields.errors.toStdString();
    std::map<QString, QString> field;
    for (const QString& line : fields.output.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char(' ')) && line.contains(QLatin1String(": ")))
            field[line.section(QLatin1String(": "), 0, 0)] = line.section(QLatin1String(": "), 1);
    }
    EXPECT_EQ(field[QStringLiteral("Package")], QStringLiteral("blobrush"));
    EXPECT_EQ(field[QStringLiteral("Version")], kVersion);
    EXPECT_EQ(field[QStringLiteral("Section")], QStringLiteral("games"));
    // Relations are lists of packages, each perhaps with a version in brackets.
    const auto names = [](const QString& relation) {
        QStringList list;
        for (const QString& item : relation.split(QLatin1Char(','), Qt::SkipEmptyParts))
            list << item.trimmed().section(QLatin1Char(' '), 0, 0);
        return list;
    };
    struct Relation {
        const char* field;
        const char* package;
        bool present;
    };
    const Relation relations[] = {
        {"Depends", "libqt6widgets6", true},
        {"Depends", "libqt6gui6", true}, // brings Qt's X11 display plugin
        {"Depends", "libqt6core6", true},
        {"Depends", "fonts-liberation2", true},
        {"Depends", "qt6-qpa-plugins", false}, // holds only plugins the game never uses
        {"Recommends", "qt6-wayland", true},
    };
    for (const Relation& relation : relations) {
        const QString list = field[QString::fromLatin1(relation.field)];
        EXPECT_EQ(names(list).contains(QString::fromLatin1(relation.package)), relation.present)
            << relation.field << ": " << list.toStdString() << " (" << relation.package << ")";
    }
}

// No maintainer scripts and no conffiles: removing the package leaves nothing behind.
TEST_F(Package, ControlAreaHoldsNoScriptsOrConffiles)
{
    QTemporaryDir control;
    const Outcome outcome = RunTool(Tool("dpkg-deb"), {QStringLiteral("--control"), deb_, control.path()});
    ASSERT_EQ(outcome.code, 0) << outcome.errors.toStdString();
    QStringList entries = QDir(control.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    entries.sort();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("control"), QStringLiteral("md5sums")}));
}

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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const Outcome page = RunTool(man,
        {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"), QStringLiteral("-l"),
            Path(QStringLiteral("usr/share/man/man6/blobrush.6.gz"))},
        environment);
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

// The changelog's newest entry is this very package, and its copyright file is in
// Debian's machine-readable format with the licence word for word as LICENSE has it.
TEST_F(Package, ChangelogAndCopyrightMatchThePackage)
{
    const QString changelog = Gunzip(Path(QStringLiteral("usr/share/doc/blobrush/changelog.Debian.gz")));
    ASSERT_FALSE(changelog.isEmpty());
    EXPECT_TRUE(changelog.startsWith(QStringLiteral("blobrush (") + kVersion + QStringLiteral(") ")))
        << changelog.section(QLatin1Char('\n'), 0, 0).toStdString();

    const QString copyright = ReadText(Path(QStringLiteral("usr/share/doc/blobrush/copyright")));
    EXPECT_TRUE(copyright.startsWith(
        QLatin1String("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    EXPECT_TRUE(
        copyright.contains(QLatin1String("\nFiles: *\nCopyright: 2026 The Blobrush developers\nLicense: MIT\n")));
    // The stand-alone "License: MIT" paragraph: continuation lines start with a space, and
    // " ." stands for an empty line.
    const qsizetype at = copyright.indexOf(QLatin1String("\nLicense: MIT\n "));
    ASSERT_GE(at, 0);
    QStringList body;
    for (const QString& line : copyright.mid(at + 1).split(QLatin1Char('\n')).mid(1)) {
        if (!line.startsWith(QLatin1Char(' ')))
            break;
        body << (line == QLatin1String(" .") ? QString() : line.mid(1));
    }
    const QString licence = ReadText(QStringLiteral(BLOBRUSH_SOURCE_DIR "/LICENSE"));
    const qsizetype terms = licence.indexOf(QLatin1String("Permission is hereby granted"));
    ASSERT_GE(terms, 0);
    EXPECT_EQ(body.join(QLatin1Char('\n')).toStdString(), licence.mid(terms).trimmed().toStdString());
}

} // namespace
