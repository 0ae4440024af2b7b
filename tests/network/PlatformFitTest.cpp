// Every directory station of the real network: a train of any kind that a
// shown track can draw stands wholly on its platform when halted, and the
// scene strip reaches past both platforms.

#include "core/PictureControl.h"
#include "data/StationDirectory.h"
#include "support/Paths.h"
#include "support/ProgramHarness.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The fixture links to the built database and the Train pictures rather than copying them.
void linkProgramFolder(StationFixture& fixture)
{
    for (const QString& item : {QStringLiteral("network.db"), QStringLiteral("Train")})
        QFile::link(QDir(programFolder()).filePath(item), fixture.path(item));
}

// A copy of the network's source tables with one layout row's segment codes replaced.
bool copyNetworkData(const QString& to, const QString& line, const QString& station, const QString& struct1,
                     const QString& struct2)
{
    // Every file below data/network is copied, subfolders included, keeping relative paths; the
    // first failed copy returns false.
    const QDir from(sourceFolder() + QStringLiteral("/data/network"));
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + from.relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target))
            return false;
    }
    QFile layouts(to + QStringLiteral("/layouts.tsv"));
    if (!layouts.open(QIODevice::ReadOnly))
        return false;
    // Columns 0 and 1 of layouts.tsv are matched as line and station, and columns 5 and 6 are
    // replaced by the two segment codes.
    QStringList lines = QString::fromUtf8(layouts.readAll()).split(u'\n');
    layouts.close();
    bool found = false;
    for (QString& l : lines) {
        QStringList cells = l.split(u'\t');
        // Rows of six cells or fewer, such as a trailing empty line, are skipped; every matching
        // row is changed, not only the first.
        if (cells.size() > 6 && cells[0] == line && cells[1] == station) {
            cells[5] = struct1;
            cells[6] = struct2;
            l = cells.join(u'\t');
            found = true;
        }
    }
    // With no matching row this returns false, so a misnamed case fails at the assert instead of
    // building unchanged data; the file is rewritten only after a match, and at least one byte
    // must be written.
    return found && layouts.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && layouts.write(lines.join(u'\n').toUtf8()) > 0;
}

}  // namespace

// Each case rewrites one row's STRUCT1 and STRUCT2 in a scratch copy of the source tables, runs
// the database builder on it, and checks its exit code and error output.
TEST(PlatformFit, TheDatabaseBuilderRefusesPlatformsThatDoNotFollowTheirTrains)
{
    struct Case {
        const char* line;
        const char* station;
        const char* struct1;
        const char* struct2;
        const char* message;  // empty: the row is accepted
    };
    // Each character of a code counts as one segment: "0141119" has 7 and is refused, while the
    // 15-character code accepted next meets the 15 needed.
    const Case cases[] = {
        // 10-car trains of the 半蔵門線 share both platforms: 2000 px + one segment.
        {"銀座線", "表参道", "0141119", "014511411511119",
         "銀座線 表参道: STRUCT1 0141119 has 7 segments; its longest train, 18000系 10両編成 (2000 px), needs 15"},
        {"銀座線", "表参道", "015111141145119", "015111141145119", ""},
        // Longer than the train and its margin is wrong too.
        {"銀座線", "渋谷", "011118119", "01511119", "銀座線 渋谷: STRUCT1 011118119 has 9 segments"},
        // 単1: the far platform is not shown, so its code does not count.
        {"千代田分岐線", "綾瀬", "016711115111119", "0119", ""},
        // 両 shows the far platform: it must be checked and fit the strip.
        {"銀座線", "外苑前", "01671119", "011811119", "銀座線 外苑前: STRUCT2 is longer than STRUCT1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + ' ' + c.struct1 + ' ' + c.struct2);
        // Each case gets a fresh folder, so copies never land on files left by an earlier case.
        QTemporaryDir dir;
        ASSERT_TRUE(copyNetworkData(dir.path(), QString::fromUtf8(c.line), QString::fromUtf8(c.station),
                                    QString::fromUtf8(c.struct1), QString::fromUtf8(c.struct2)));
        QProcess netdb;
        netdb.start(QStringLiteral(QUOREL_TEST_NETDB), {"--data", dir.path(), "--out", dir.filePath("network.db")});
        ASSERT_TRUE(netdb.waitForFinished(60000));
        const QString errors = QString::fromUtf8(netdb.readAllStandardError());
        if (*c.message) {
            EXPECT_EQ(netdb.exitCode(), 1);
            EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << errors.toStdString();
            // Every error line after the first must name the changed station, so no other row is
            // reported; an empty remainder fails as well.
            const QStringList named = errors.trimmed().split(u'\n').mid(1);
            EXPECT_FALSE(named.isEmpty());
            for (const QString& l : named)
                EXPECT_TRUE(l.contains(QString::fromUtf8(c.station)))
                    << "only the changed row is named: " << l.toStdString();
            // A refused build must leave no database file behind.
            EXPECT_FALSE(QFile::exists(dir.filePath("network.db")));
        } else {
            EXPECT_EQ(netdb.exitCode(), 0) << errors.toStdString();
        }
    }
}

// One program visits every directory entry; for each shown train slot, every IMAGE its train query
// can return is tried at its own picture width against the platform ends.
TEST(PlatformFit, EveryTrainThatCanHaltOnASlotStandsOnItsPlatform)
{
    StationFixture fixture;
    linkProgramFolder(fixture);
    ProgramHarness program(fixture);
    TMainForm1& m = program.start(QStringLiteral("銀座線"), QStringLiteral("渋谷"), QTime(12, 0, 30));
    QHash<QString, int> widths;  // picture width of each IMAGE
    int checked = 0;
    int smallestMargin = 1 << 30;
    for (const DirectoryEntry* entry : directoryEntries()) {
        const QString line = QString::fromUtf8(entry->line);
        const QString station = QString::fromUtf8(entry->station);
        program.moveTo(line, station);
        SCOPED_TRACE((line + u' ' + station).toStdString());
        ASSERT_TRUE(program.errors().isEmpty()) << program.errors().join('\n').toStdString();
        for (int slot = 1; slot <= 4; ++slot) {
            PictureControl& train = m.trainPicture(slot);
            if (!train.visible())
                continue;
            // Slots 1 and 2 stand at platform Home01, slots 3 and 4 at Home02.
            const PictureControl& platform = slot <= 2 ? m.Home01 : m.Home02;
            ASSERT_TRUE(platform.visible()) << "slot " << slot;
            const int platformRight = platform.left() + platform.width();
            // Panel03 must reach at least to the platform's right edge.
            EXPECT_GE(m.Panel03.width(), platformRight)
                << "the scene strip ends inside platform " << (slot <= 2 ? 1 : 2);
            Query& trains = program.data().trainQuery(slot);
            ASSERT_GT(trains.recordCount(), 0) << "slot " << slot;
            const int shownWidth = train.width();
            for (trains.first(); !trains.eof(); trains.next()) {
                const QString image = trains.fieldAsString(QStringLiteral("IMAGE"));
                // Widths are cached per IMAGE, so each bitmap is read once across all stations.
                if (!widths.contains(image)) {
                    widths.insert(image,
                                  PictureControl::readBitmap(programFolder() + QStringLiteral("/Train/") + image
                                                             + QStringLiteral(".dat"))
                                      .width());
                }
                const int w = widths.value(image);
                ASSERT_GT(w, 0) << image.toStdString();
                // The stop point of this train; a run-in halts on it or one pixel to its right.
                train.setWidth(w);
                const int left = m.stopPoint(slot);
                // The + 1 covers a run-in that halts one pixel right of the stop point; e.g. left
                // 100 and w 2000 give right 2101, which must not pass platformRight.
                const int right = left + 1 + w;
                EXPECT_GE(left, platform.left())
                    << "slot " << slot << ": " << trains.fieldAsString(QStringLiteral("TYPE")).toStdString() << " ("
                    << w << " px) stands " << platform.left() - left << " px off the platform's left end";
                EXPECT_LE(right, platformRight)
                    << "slot " << slot << ": " << trains.fieldAsString(QStringLiteral("TYPE")).toStdString() << " ("
                    << w << " px) stands " << right - platformRight << " px off the platform's right end";
                // smallestMargin starts at 1 << 30, so the first real margin always replaces it.
                smallestMargin = std::min({smallestMargin, left - platform.left(), platformRight - right});
                ++checked;
            }
            // The shown width is restored so the program's own state carries on unchanged to the
            // next slot and station.
            train.setWidth(shownWidth);
        }
    }
    RecordProperty("smallest_margin_px", smallestMargin);
    RecordProperty("trains_checked", checked);
    // 288 is the directory's entry count, so the run must check more trains than one per entry.
    EXPECT_GT(checked, 288);
}
