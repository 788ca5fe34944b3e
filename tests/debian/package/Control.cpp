// SPDX-License-Identifier: MIT
// The Debian package as a whole: lintian's judgement, the control fields, a control area
// with nothing to run, and a changelog and copyright file that match it.
#include "debian/package/Kit.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <map>

using namespace package;

namespace {

// Everything lintian reports at the levels a distribution rejects, and any sign of a
// binary built without the distribution's hardening, at whatever level it comes.
TEST_F(Package, LintianFindsNoErrorOrWarningAndFullHardening)
{
    const QString lintian = Tool("lintian");
    ASSERT_FALSE(lintian.isEmpty()) << "lintian is needed to judge the package";
    const Outcome outcome = support::run(lintian,
        {QStringLiteral("--display-info"), QStringLiteral("--pedantic"), QStringLiteral("--tag-display-limit"),
            QStringLiteral("0"), QStringLiteral("--color"), QStringLiteral("never"), QStringLiteral("--fail-on"),
            QStringLiteral("error,warning"), deb_},
        kTool);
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
    const Outcome fields = support::run(Tool("dpkg-deb"), {QStringLiteral("--field"), deb_}, kTool);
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
    const Outcome outcome = support::run(Tool("dpkg-deb"), {QStringLiteral("--control"), deb_, control.path()}, kTool);
    ASSERT_EQ(outcome.code, 0) << outcome.errors.toStdString();
    QStringList entries = QDir(control.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    entries.sort();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("control"), QStringLiteral("md5sums")}));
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
