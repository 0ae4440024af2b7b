// The station database itself gone wrong: missing, empty, no SQLite file,
// cut short, locked, read-only, without one of its tables or columns.

#include "BadInput.h"
#include "support/ProgramHarness.h"

#include <cstdio>

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace badinput;

namespace {

struct FileCase {
    const char* name;
    std::function<void(StationFixture&)> spoil;
    const char* box;  // what the box says (a part of it)
};

QByteArray firstBytes(const QString& path, int count)
{
    return readFile(path).left(count);
}

}  // namespace

// Start-up faults: the box, and the program ends before any window shows.
// The settings file is not touched.
TEST(BadDatabase, AStartUpThatCannotReadTheStationTableShowsTheBoxAndEnds)
{
    const QVector<FileCase> cases = {
        {"missing", [](StationFixture& f) { QFile::remove(f.path("network.db")); }, "the file does not exist"},
        {"empty file", [](StationFixture& f) { writeFile(f.path("network.db"), {}); }, "no such table"},
        {"text file", [](StationFixture& f) { writeFile(f.path("network.db"), "station,Train\nnot a database\n"); },
         "file is not a database"},
        {"binary junk", [](StationFixture& f) { writeFile(f.path("network.db"), QByteArray(70000, '\xa5')); },
         "file is not a database"},
        {"cut after its header",
         [](StationFixture& f) { writeFile(f.path("network.db"), firstBytes(f.path("network.db"), 100)); }, "Query"},
        {"a folder of that name",
         [](StationFixture& f) {
             QFile::remove(f.path("network.db"));
             QDir(f.folder()).mkdir("network.db");
         },
         "the file does not exist"},
        {"without the station table", [](StationFixture& f) { f.exec("DROP TABLE station"); }, "no such table"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        StationFixture fixture;
        buildNetwork(fixture);
        writeFile(fixture.path("I_Quorel.ini"), kSettings);
        c.spoil(fixture);
        ProgramRun run(fixture);
        const Outcome o = run.run();
        if (qEnvironmentVariableIsSet("QUOREL_BADINPUT_REPORT"))
            std::printf("%s | %s\n", c.name, qPrintable(o.summary()));
        EXPECT_EQ(run.program(), nullptr);
        ASSERT_EQ(o.boxes.size(), 1);
        EXPECT_TRUE(o.boxes[0].contains(c.box)) << o.boxes[0].toStdString();
        EXPECT_EQ(o.settings, kSettings);
    }
}

// Another program holds the database locked while ours starts: the read
// waits for the lock a few seconds, then gives up with the box.
TEST(BadDatabase, ALockedDatabaseEndsTheStartUpAfterAShortWait)
{
    StationFixture fixture;
    buildNetwork(fixture);
    writeFile(fixture.path("I_Quorel.ini"), kSettings);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "locker");
        db.setDatabaseName(fixture.path("network.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery lock(db);
        ASSERT_TRUE(lock.exec("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(lock.exec("UPDATE station SET EKI_E='x'"));
        ProgramRun run(fixture);
        const Outcome o = run.run();
        if (qEnvironmentVariableIsSet("QUOREL_BADINPUT_REPORT"))
            std::printf("locked | %s\n", qPrintable(o.summary()));
        EXPECT_EQ(run.program(), nullptr);
        ASSERT_EQ(o.boxes.size(), 1);
        EXPECT_TRUE(o.boxes[0].contains("locked")) << o.boxes[0].toStdString();
        lock.exec("ROLLBACK");
        db.close();
    }
    QSqlDatabase::removeDatabase("locker");
}

// The program only reads: a database file and folder nobody may write to,
// and a database left in write-ahead-log mode, run as usual.
TEST(BadDatabase, AReadOnlyDatabaseRunsAsUsual)
{
    for (const bool wal : {false, true}) {
        SCOPED_TRACE(wal ? "write-ahead log" : "plain");
        StationFixture fixture;
        buildNetwork(fixture);
        if (wal)
            fixture.exec("PRAGMA journal_mode=WAL");
        writeFile(fixture.path("I_Quorel.ini"), kSettings);
        QFile::setPermissions(fixture.path("network.db"),
                              QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        const QByteArray before = readFile(fixture.path("network.db"));
        ProgramRun run(fixture);
        const Outcome o = run.run();
        EXPECT_TRUE(o.boxes.isEmpty()) << o.summary().toStdString();
        expectNoStormAndNothingLost(o);
        EXPECT_EQ(readFile(fixture.path("network.db")), before);
    }
}

// A database without the Train table starts; every station move then ends
// at the train queries with one box, and the timers that find the queries
// closed show one box each, counting their repeats.
TEST(BadDatabase, WithoutTheTrainTableEachMoveShowsOneBox)
{
    StationFixture fixture;
    buildNetwork(fixture);
    fixture.exec("DROP TABLE Train");
    writeFile(fixture.path("I_Quorel.ini"), kSettings);
    ProgramRun run(fixture);
    const Outcome o = run.run();
    if (qEnvironmentVariableIsSet("QUOREL_BADINPUT_REPORT"))
        std::printf("no Train table | %s\n", qPrintable(o.summary()));
    const QString noTable = "Query1: no such table: Train Unable to execute statement";
    ASSERT_GE(o.boxes.size(), 2) << o.summary().toStdString();
    EXPECT_EQ(o.boxes[0], noTable);
    EXPECT_EQ(o.boxes.count(noTable), 2);  // the move to G1, a user's action: shown again
    EXPECT_LE(o.boxes.size(), 8) << o.summary().toStdString();
    EXPECT_TRUE(eachMessageOnce(o.boxes.mid(0, o.boxes.size() - o.boxesAfterGoodMove)));
    EXPECT_TRUE(eachMessageOnce(o.boxes.mid(o.boxes.size() - o.boxesAfterGoodMove)));
    EXPECT_EQ(o.settings, settingsAtG1());
}

// Each column missing from its table: the first read of it ends the handler
// with "Field 'X' not found" (a column of the statement's WHERE: "no such
// column"); the timers behind a move that ended early may find a query
// closed. Each message shows once between the user's actions, and the
// settings come back whole.
TEST(BadDatabase, AMissingColumnShowsItsNameOnceAndLosesNothing)
{
    QStringList columns;
    for (const QString& c : stationColumns())
        columns << "station." + c;
    for (const QString& c : trainColumns())
        columns << "Train." + c;
    for (const QString& qualified : columns) {
        SCOPED_TRACE(qualified.toStdString());
        const QString table = qualified.section('.', 0, 0);
        const QString column = qualified.section('.', 1);
        StationFixture fixture;
        buildNetwork(fixture);
        fixture.exec(QString("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
        writeFile(fixture.path("I_Quorel.ini"), kSettings);
        ProgramRun run(fixture);
        const Outcome o = run.run();
        if (qEnvironmentVariableIsSet("QUOREL_BADINPUT_REPORT"))
            std::printf("missing %s | %s\n", qPrintable(qualified), qPrintable(o.summary()));
        EXPECT_LE(o.boxes.size(), 10) << o.summary().toStdString();
        EXPECT_TRUE(eachMessageOnce(o.boxes.mid(0, o.boxes.size() - o.boxesAfterGoodMove)));
        EXPECT_TRUE(eachMessageOnce(o.boxes.mid(o.boxes.size() - o.boxesAfterGoodMove)));
        for (const QString& box : o.boxes)
            EXPECT_TRUE(box.contains("Field '" + column + "' not found") || box.contains("no such column: " + column)
                        || box.endsWith("Cannot perform this operation on a closed dataset"))
                << box.toStdString();
        if (column == "URL1" || column == "SOUND")
            EXPECT_TRUE(o.boxes.isEmpty());  // read only by a click, or a sound: no box
        else
            EXPECT_FALSE(o.boxes.isEmpty());
        EXPECT_EQ(o.settings, settingsAtG1());
    }
}

// The file cut to nothing under the running program, then put back: in
// place (the same file written again) or as a new file renamed over it.
TEST(BadDatabase, ADatabaseReplacedUnderTheProgramIsOpenedAnewByTheNextMove)
{
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "restored by a rename" : "restored in place");
        StationFixture fixture;
        buildNetwork(fixture);
        ProgramHarness harness(fixture);
        TMainForm1& m = harness.start("L", "B", QTime(10, 4, 50));
        const QString path = fixture.path("network.db");
        const QByteArray whole = readFile(path);
        ASSERT_TRUE(QFile(path).resize(0));
        harness.moveTo("G", "G1");
        ASSERT_FALSE(harness.errors().isEmpty()) << "a move on an empty file says so";
        EXPECT_TRUE(harness.errors().constLast().contains("no such table"))
            << harness.errors().constLast().toStdString();
        const qsizetype boxes = harness.errors().size();

        if (renamed) {
            writeFile(path + ".new", whole);
            ASSERT_EQ(std::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()),
                      0);
        } else {
            writeFile(path, whole);
        }
        harness.moveTo("G", "G1");
        EXPECT_EQ(harness.errors().size(), boxes) << harness.errors().join('\n').toStdString();
        EXPECT_EQ(m.Info00_01.caption(), "G1");
        EXPECT_EQ(m.Info06_3.caption(), "10:24 北町");
        harness.advance(70000);
        EXPECT_EQ(harness.errors().size(), boxes);
    }
}
