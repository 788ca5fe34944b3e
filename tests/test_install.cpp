// SPDX-License-Identifier: MIT
// The installed tree: program, desktop entry, theme icons, AppStream metainfo and manual
// page, checked file by file and by the desktop's own validators. The Debian package has
// its own test, package_deb.
#include "AppInfo.h"
#include "res/Resources.h"
#include "support/Process.h"
#include "vcl/Bitmap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace {

// Runs the build's own install step once into a temporary directory, then checks the resulting
// tree from several sides. The outcome of that one install is kept in static members of the
// fixture, and every test stops at once if it failed. Two small readers turn the desktop entry and
// the metainfo into maps, which the tests compare with the build's macros and with the files that
// were really installed. The icon tests measure the theme images against the icon built into the
// program, and the last test hands the desktop files to outside validators.
const QString kAppId = QStringLiteral(BLOBRUSH_APP_ID);
// The two icon tests split this list at the program icon's width, so each size is checked by
// exactly one of them. A size added here needs an installed PNG of that size.
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

using Outcome = support::Ran;

// The tool's output and errors together, as a person at a terminal reads them.
Outcome RunTool(const QString& program, const QStringList& arguments, const QString& workDir = {})
{
    support::RunOptions options;
    options.deadline = std::chrono::minutes(5);
    options.workingDirectory = workDir;
    options.merged = true;
    Outcome outcome = support::run(program, arguments, options);
    // Failure messages print only the output, so whatever the run left in errors is appended to
    // it.
    outcome.output += outcome.errors;
    return outcome;
}

// The keys of a desktop entry's main group.
std::map<QString, QString> ReadDesktopEntry(const QString& path)
{
    // A file that cannot be opened gives an empty map, which the caller reports as a missing
    // desktop entry.
    std::map<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    // Every group header sets this flag anew, so keys in a later group cannot overwrite those of
    // the main one. A line is split at its first equals sign only: "Exec=blobrush --a=b" gives the
    // key "Exec" and the value "blobrush --a=b".
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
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
    // A multimap, because elements such as paragraphs and releases repeat under one path. Entries
    // with the same key keep the order of the document.
    std::multimap<QString, QString> found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    QXmlStreamReader xml(&file);
    // The names of the elements now open, outermost first; joined with slashes they are the path
    // of the current one. Start and end elements must push and pop in step, or every later path is
    // wrong.
    QStringList open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            open << xml.name().toString();
            const QString here = open.join(QLatin1Char('/'));
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                found.emplace(here + QLatin1Char('@') + attribute.name().toString(), attribute.value().toString());
            // An empty entry shows that the element exists even if it holds no text. It adds
            // nothing to what TextOf returns.
            found.emplace(here, QString());
            break;
        }
        // White space between tags is skipped. The reader may deliver one text in several pieces,
        // and each becomes an entry of its own under the same path.
        case QXmlStreamReader::Characters:
            if (!xml.isWhitespace() && !open.isEmpty())
                found.emplace(open.join(QLatin1Char('/')), xml.text().toString().simplified());
            break;
        case QXmlStreamReader::EndElement: open.removeLast(); break;
        default: break;
        }
    }
    // A syntax error also ends the loop, so it has to be asked for here. EXPECT is used because
    // ASSERT returns without a value and cannot stand in a function that returns one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return found;
}

// Joins all entries of a path with nothing between them, so two elements "One" and "Two" read as
// "OneTwo". An absent path gives an empty string, which fails any comparison with a real value.
QString TextOf(const std::multimap<QString, QString>& metainfo, const QString& path)
{
    QString text;
    const auto [first, last] = metainfo.equal_range(path);
    for (auto it = first; it != last; ++it)
        text += it->second;
    return text;
}

// One installed tree serves all tests of the suite, so a test may read it but must not change it.
// Installing does not build, so the build directory has to be complete beforehand.
class Install : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix_ = new QTemporaryDir;
        const Outcome install = RunTool(QStringLiteral(BLOBRUSH_CMAKE),
            {QStringLiteral("--install"), QStringLiteral(BLOBRUSH_BUILD_DIR), QStringLiteral("--prefix"),
                prefix_->path()});
        // The result is only recorded here. SetUp asserts it before each test, so a failed install
        // shows the tool's output instead of a row of missing files.
        installed_ = install.code == 0;
        installOutput_ = install.output.toStdString();
    }
    static void TearDownTestSuite()
    {
        // Deleting the object removes the directory and everything installed in it.
        delete prefix_;
        prefix_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installed_) << installOutput_; }

    // Valid only while the suite is set up, since prefix_ is null before and after.
    static QString Path(const QString& relative) { return prefix_->path() + QLatin1Char('/') + relative; }
    static QString DesktopFile()
    {
        return Path(QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"));
    }
    static QString MetainfoFile()
    {
        return Path(QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"));
    }

    // Static, because the suite's set-up runs without a fixture object and each test gets a new
    // one.
    static inline QTemporaryDir* prefix_ = nullptr;
    static inline bool installed_ = false;
    static inline std::string installOutput_;
};

TEST_F(Install, ProgramInBin)
{
    const QFileInfo program(Path(QStringLiteral("bin/blobrush")));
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
    // The fixed part of a gzip header is ten bytes, with the time stamp in bytes 4 to 7. Only this
    // header is checked; the page is not unpacked.
    const QByteArray head = page.read(10);
    ASSERT_EQ(head.size(), 10);
    EXPECT_EQ(head.left(2), QByteArray("\x1f\x8b")) << "not gzip";
    // No time stamp in the header, so every build makes the same bytes.
    EXPECT_EQ(head.mid(4, 4), QByteArray(4, '\0'));
}

TEST_F(Install, DesktopEntryStartsTheInstalledProgramWithItsIcon)
{
    // Not const, because operator[] adds an empty string for a missing key. A missing key
    // therefore fails its comparison like a wrong value.
    auto keys = ReadDesktopEntry(DesktopFile());
    ASSERT_FALSE(keys.empty()) << "no desktop entry at " << DesktopFile().toStdString();
    EXPECT_EQ(keys[QStringLiteral("Type")], QStringLiteral("Application"));
    EXPECT_EQ(keys[QStringLiteral("Name")], QStringLiteral("Blobrush"));
    EXPECT_EQ(keys[QStringLiteral("Categories")], QStringLiteral("Game;ArcadeGame;"));
    EXPECT_EQ(keys[QStringLiteral("Icon")], kAppId);
    EXPECT_EQ(keys[QStringLiteral("Terminal")], QStringLiteral("false"));
    // The command must be the program that the same install put in bin/.
    const QString command = keys[QStringLiteral("Exec")].section(QLatin1Char(' '), 0, 0);
    // Without this check an empty command would leave the path "bin/", a directory, which also
    // counts as executable.
    EXPECT_FALSE(command.isEmpty());
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("bin/") + command)).isExecutable()) << command.toStdString();
}

// From 32 pixels up every theme size shows the program icon, scaled by picking pixels:
// each pixel is one of the icon's own pixels from the area it stands for, so no blended
// colour and no half-transparent edge can appear.
TEST_F(Install, LargeThemeIconsAreTheProgramIconScaledWithoutSmoothing)
{
    const QImage icon = vcl::DecodeIconImage(res::Find("MAINICON"));
    ASSERT_FALSE(icon.isNull());
    // The width serves for both axes below, so the icon is taken to be square.
    const int side = icon.width();
    for (int size : kIconSizes) {
        if (size < side)
            continue;
        SCOPED_TRACE(size);
        const QString file = Path(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId));
        QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        ASSERT_EQ(image.size(), QSize(size, size));
        image = image.convertToFormat(QImage::Format_ARGB32);
        // Counted and reported once per size, as a wrong image could otherwise give thousands of
        // failures.
        int mismatches = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = image.pixel(x, y);
                bool fromIcon = false;
                // The source rows that target row y covers, both ends included. With a 32 pixel
                // icon at size 48, row 1 runs from 32 / 48 = 0 to 63 / 48 = 1, and row 2 from 64 /
                // 48 = 1 to 95 / 48 = 1. For the last row the upper end is side - 1, so the loop
                // stays inside the icon. Columns work the same way.
                for (int sy = y * side / size; !fromIcon && sy <= ((y + 1) * side - 1) / size; ++sy) {
                    for (int sx = x * side / size; !fromIcon && sx <= ((x + 1) * side - 1) / size; ++sx) {
                        const QRgb source = icon.pixel(sx, sy);
                        // Where the source is fully transparent only the alpha counts, since the
                        // colour stored under it is never seen. Elsewhere colour and alpha must
                        // both match exactly.
                        fromIcon = qAlpha(source) == 0 ? qAlpha(pixel) == 0 : pixel == source;
                    }
                }
                mismatches += fromIcon ? 0 : 1;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// Below 32 pixels the icon is drawn at its own size: still the 16 standard colours with a
// hard mask, still both balls and the burst between them, and each ball's black outline
// whole, so no pixel of a ball's body touches the transparent background or the edge.
TEST_F(Install, SmallThemeIconsKeepTheBallsOutlined)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb bigBall[] = {qRgb(0, 0, 255), qRgb(0, 0, 128), qRgb(0, 255, 255)}; // blue, navy, cyan
    const QRgb smallBall[] = {qRgb(255, 255, 255), qRgb(192, 192, 192)}; // white, silver
    const QImage icon = vcl::DecodeIconImage(res::Find("MAINICON"));
    ASSERT_FALSE(icon.isNull());
    // Holds whole ARGB values, so a half-transparent version of a known colour does not pass as
    // that colour.
    QSet<QRgb> palette;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            palette.insert(icon.pixel(x, y));
    for (int size : kIconSizes) {
        if (size >= icon.width())
            continue;
        SCOPED_TRACE(size);
        const QString file = Path(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId));
        QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        ASSERT_EQ(image.size(), QSize(size, size));
        image = image.convertToFormat(QImage::Format_ARGB32);
        // Places outside the image count as transparent, so a ball pixel on the border is a break
        // too. The bounds are tested first, which lets the caller ask for x - 1 at column 0.
        const auto transparent
            = [&](int x, int y) { return x < 0 || y < 0 || x >= size || y >= size || qAlpha(image.pixel(x, y)) == 0; };
        QMap<QRgb, int> count;
        QStringList breaks;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (transparent(x, y))
                    continue;
                const QRgb pixel = image.pixel(x, y);
                EXPECT_TRUE(palette.contains(pixel))
                    << "colour " << std::hex << pixel << " at " << std::dec << x << "," << y;
                ++count[pixel];
                // Only the ball colours need an outline; the burst's yellow and red may touch the
                // background. The four side neighbours are looked at, so a diagonal contact is
                // allowed.
                const bool body = std::count(std::begin(bigBall), std::end(bigBall), pixel)
                        + std::count(std::begin(smallBall), std::end(smallBall), pixel)
                    > 0;
                if (body
                    && (transparent(x - 1, y) || transparent(x + 1, y) || transparent(x, y - 1)
                        || transparent(x, y + 1)))
                    breaks << QStringLiteral("%1,%2").arg(x).arg(y);
            }
        }
        EXPECT_TRUE(breaks.isEmpty()) << "ball pixels with no outline between them and the background: "
                                      << breaks.join(QLatin1Char(' ')).toStdString();
        // One body colour stands for each ball. The other shades, such as navy or silver, may be
        // lost at a small size.
        for (QRgb colour : {black, yellow, red, bigBall[0], smallBall[0]})
            EXPECT_GT(count.value(colour), 0) << "no pixel of colour " << std::hex << colour;
    }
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
    // The launchable names the desktop file with its suffix, unlike the component id above, which
    // is the bare id.
    EXPECT_EQ(TextOf(metainfo, QStringLiteral("component/launchable")), QFileInfo(DesktopFile()).fileName());
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("bin/") + TextOf(metainfo, QStringLiteral("component/provides/binary"))))
                    .isFile());
    // The newest release comes first and is the version being built.
    const auto release = metainfo.find(QStringLiteral("component/releases/release@version"));
    // Must be an ASSERT, because the next line reads through the iterator.
    ASSERT_NE(release, metainfo.end());
    EXPECT_EQ(release->second, QStringLiteral(BLOBRUSH_VERSION));
}

// The arguments go before the file to check, and metainfo chooses which of the two files that is.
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
    // Tools not found on the path are passed over and not counted. If any was missing, the test
    // ends as skipped, but a failure from a validator that did run still fails it.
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
        const Outcome outcome = RunTool(program, arguments);
        EXPECT_EQ(outcome.code, 0) << outcome.output.toStdString();
        ++ran;
    }
    if (ran < int(std::size(validators)))
        GTEST_SKIP() << "validators missing: install desktop-file-utils and appstream to run them all";
}

} // namespace
