// The day's timetable on small real databases of both day types: the
// service day changes at 03:00 and the program loads its station again from
// the other database; a moved time and Tokyo time choose their own day.

#include "data/CommaText.h"
#include "data/DataForm1.h"
#include "forms/ProductInfo.h"
#include "operation/OperationFixture.h"

#include <QFileInfo>

namespace {

// Station B's track 2 on each day type: the title line names the day, and
// the first train of the morning and the last after midnight differ.
Row timetableOf(const char* day, const char* first, const char* night)
{
    const QString title = QStringLiteral("B %1 時刻表2").arg(QString::fromUtf8(day));
    return {{"ZIKOKU2", crlf({"東:東町", title.toUtf8().constData(), first, "10:,東06,東20", night})}};
}

const Row kWeekday = timetableOf("平日", "05:,東10", "00:,東40");
const Row kHoliday = timetableOf("土休日", "06:,東20", "00:,東50");

QDateTime utc(int y, int m, int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone::utc());
}

class TimetableDay : public OperationTest {
protected:
    // network.db of the weekday timetable; network-holiday.db unless told not.
    void buildBoth(bool holiday = true)
    {
        build(kWeekday);
        if (!holiday)
            return;
        fixture.clearRows();
        fixture.addStation(stationRow("L", "A", {{"EKI_E", "Ay"}}));
        fixture.addStation(stationRow("L", "B", stationB(kHoliday)));
        fixture.addStation(stationRow("L", "C", {{"EKI_E", "Cee"}}));
        fixture.addTrainWithPictures("L", "t", 600, "100,400", "t");
        fixture.write(QStringLiteral("network-holiday.db"));
    }

    TMainForm1& startOn(const QDateTime& at, const QStringList& settings = {})
    {
        return program.startOn("L", "B", at, settings);
    }

    QString database() { return QFileInfo(program.data().database.filePath()).fileName(); }
    QString header() { return splitLines(program.main().DBMemo2.caption()).value(1); }
    QString board() { return program.main().Info06_3.caption(); }
    // Station moves since the last call: each fills the progress bar from 0.
    int moves()
    {
        const int n = int(
            std::count(program.repainted.begin(), program.repainted.end(), QStringLiteral("ProgressBar1")));
        program.repainted.clear();
        return n;
    }
    void runTo(const QDateTime& t) { program.advance(program.main().programTime().msecsTo(t)); }
};

}  // namespace

TEST_F(TimetableDay, AtThreeTheServiceDayChangesAndTheStationComesFromTheOtherDatabase)
{
    buildBoth();
    // Saturday 00:30 belongs to Friday's service: the weekday trains after midnight.
    TMainForm1& m = startOn(utc(2026, 11, 7, 0, 30));
    EXPECT_EQ(m.timetableDay, calendar::DayType::Weekday);
    EXPECT_EQ(database(), "network.db");
    EXPECT_EQ(header(), "B 平日 時刻表2");
    EXPECT_EQ(board(), "00:40 東町");
    moves();

    runTo(utc(2026, 11, 7, 2, 59, 59));
    EXPECT_EQ(m.timetableDay, calendar::DayType::Weekday);
    EXPECT_EQ(moves(), 0);

    program.advance(1000);  // 03:00:00: Saturday's service
    EXPECT_EQ(program.time(), "03:00:00.000");
    EXPECT_EQ(m.timetableDay, calendar::DayType::Holiday);
    EXPECT_EQ(database(), "network-holiday.db");
    EXPECT_EQ(header(), "B 土休日 時刻表2");
    EXPECT_EQ(board(), "06:20 東町");
    EXPECT_EQ(program.data().lists(2).working.first(), "06:19-06:20 東町");
    EXPECT_GT(moves(), 0);
    EXPECT_TRUE(program.errors().isEmpty()) << program.errors().join('\n').toStdString();

    // Saturday into Sunday keeps the holiday timetable; Sunday into Monday goes back.
    runTo(utc(2026, 11, 8, 3, 0, 1));
    EXPECT_EQ(m.timetableDay, calendar::DayType::Holiday);
    EXPECT_EQ(moves(), 0);
    runTo(utc(2026, 11, 9, 3, 0, 1));
    EXPECT_EQ(m.timetableDay, calendar::DayType::Weekday);
    EXPECT_EQ(header(), "B 平日 時刻表2");
    EXPECT_EQ(board(), "05:10 東町");
    EXPECT_GT(moves(), 0);
    EXPECT_TRUE(program.errors().isEmpty()) << program.errors().join('\n').toStdString();
}

TEST_F(TimetableDay, WithoutTheCalendarTheWeekdayTimetableRunsEveryDay)
{
    buildBoth();
    TMainForm1& m = program.start("L", "B", QTime(2, 59, 50));
    program.advance(2 * 24 * 3600 * 1000);
    EXPECT_EQ(m.timetableDay, calendar::DayType::Weekday);
    EXPECT_EQ(database(), "network.db");
}

TEST_F(TimetableDay, AMovedTimeRunsItsOwnDayAndTheRealClockIsOneStepAway)
{
    buildBoth();
    TMainForm1& m = startOn(utc(2026, 11, 4, 9, 59, 30));  // a Wednesday
    EXPECT_EQ(m.Clock1.color(), kClockFace);
    EXPECT_EQ(m.controls.caption(), product::kTitle);
    moves();

    // To 文化の日, a Tuesday: the holiday timetable, a violet clock, the title says when.
    program.host->dispatch().deliver([&] { m.setProgramTime(QDate(2026, 11, 3), QTime(10, 5, 30), ClockZone::Local); });
    EXPECT_TRUE(program.host->scheduler().shifted());
    EXPECT_EQ(m.programTime(), utc(2026, 11, 3, 10, 5, 30));
    EXPECT_EQ(m.Clock1.hour() * 100 + m.Clock1.minute(), 1005);
    EXPECT_EQ(m.timetableDay, calendar::DayType::Holiday);
    EXPECT_EQ(header(), "B 土休日 時刻表2");
    EXPECT_EQ(board(), "10:06 東町");
    EXPECT_EQ(m.Info06_2.caption(), "10:05");
    EXPECT_EQ(m.Clock1.color(), kShiftedClockFace);
    EXPECT_EQ(m.controls.caption(), QStringLiteral("指定時刻 2026/11/03(火) 10:05 — ") + product::kTitle);
    EXPECT_GT(moves(), 0);

    // The moved time runs on: the train of 10:06 leaves at its minute.
    program.advance(31 * 1000);
    EXPECT_EQ(m.programTime(), utc(2026, 11, 3, 10, 6, 1));
    EXPECT_EQ(board(), "10:20 東町");
    EXPECT_EQ(m.controls.caption(), QStringLiteral("指定時刻 2026/11/03(火) 10:06 — ") + product::kTitle);

    // Back to the real clock: Wednesday, a weekday, 31 s after the start.
    program.host->dispatch().deliver([&] { m.backToRealClock(ClockZone::Local); });
    EXPECT_FALSE(program.host->scheduler().shifted());
    EXPECT_EQ(m.programTime(), utc(2026, 11, 4, 10, 0, 1));
    EXPECT_EQ(m.timetableDay, calendar::DayType::Weekday);
    EXPECT_EQ(m.Clock1.color(), kClockFace);
    EXPECT_EQ(m.controls.caption(), product::kTitle);
    EXPECT_GT(moves(), 0);
    EXPECT_TRUE(program.errors().isEmpty()) << program.errors().join('\n').toStdString();
    // A moved time lasts for the run, and a clock never set to Tokyo's leaves the settings alone.
    program.program->close();
    EXPECT_FALSE(fixture.readSettings().contains("TOKYO_TIME")) << fixture.readSettings().toStdString();
}

TEST_F(TimetableDay, TokyoTimeReadsTheClockInTokyoAndRunsTokyosDay)
{
    buildBoth();
    // 15:30 UTC on a Friday is 00:30 on Saturday in Tokyo: still Friday's service.
    const QDateTime instant = utc(2026, 11, 6, 15, 30);
    TMainForm1& m = startOn(instant, {"TOKYO_TIME=1"});
    EXPECT_EQ(program.host->scheduler().clockZone(), ClockZone::Tokyo);
    EXPECT_EQ(m.programTime().toString(Qt::ISODate), "2026-11-07T00:30:00+09:00");
    EXPECT_EQ(m.Clock1.hour() * 100 + m.Clock1.minute(), 30);
    EXPECT_EQ(m.timetableDay, calendar::DayType::Weekday);
    EXPECT_EQ(board(), "00:40 東町");
    EXPECT_EQ(m.controls.caption(), QStringLiteral("東京 2026/11/07(土) 00:30 — ") + product::kTitle);
    EXPECT_EQ(m.Clock1.color(), kClockFace);  // Tokyo's own time is no moved time

    // 18:00 UTC is 03:00 in Tokyo: Saturday's service begins.
    program.advance(qint64(2.5 * 3600 * 1000));
    EXPECT_EQ(program.time(), "03:00:00.000");
    EXPECT_EQ(m.timetableDay, calendar::DayType::Holiday);

    // The same instant on the computer's clock (UTC here) is Friday afternoon.
    program.host->dispatch().deliver([&] { m.backToRealClock(ClockZone::Local); });
    EXPECT_EQ(m.programTime(), utc(2026, 11, 6, 18, 0));
    EXPECT_EQ(m.timetableDay, calendar::DayType::Weekday);
    // The choice is kept in the settings when the program closes.
    program.program->close();
    EXPECT_TRUE(fixture.readSettings().contains("TOKYO_TIME=0")) << fixture.readSettings().toStdString();
}

TEST_F(TimetableDay, AStoredClockThatIsNoNumberIsTheComputersOwn)
{
    buildBoth();
    TMainForm1& m = startOn(utc(2026, 11, 6, 15, 30), {"TOKYO_TIME=yes"});
    EXPECT_EQ(program.host->scheduler().clockZone(), ClockZone::Local);
    EXPECT_EQ(m.programTime(), utc(2026, 11, 6, 15, 30));
    program.host->dispatch().deliver([&] { m.backToRealClock(ClockZone::Tokyo); });
    program.program->close();
    EXPECT_TRUE(fixture.readSettings().contains("TOKYO_TIME=1")) << fixture.readSettings().toStdString();
}

TEST_F(TimetableDay, AHolidayDatabaseThatCannotBeReadIsToldOnceAndTheWeekdayTimetableRuns)
{
    const struct {
        const char* name;
        QByteArray content;  // empty: no file
        const char* message;
    } cases[] = {
        {"missing", {}, "network-holiday.db': the file does not exist."},
        {"junk", QByteArray(70000, 'x'), "file is not a database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StationFixture folder;
        ProgramHarness run(folder);
        folder.addStation(stationRow("L", "A", {{"EKI_E", "Ay"}}));
        folder.addStation(stationRow("L", "B", stationB(kWeekday)));
        folder.addTrainWithPictures("L", "t", 600, "100,400", "t");
        folder.addSounds(kAllSounds);
        folder.write();
        if (!c.content.isEmpty()) {
            QFile junk(folder.path("network-holiday.db"));
            ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
            junk.write(c.content);
        }
        TMainForm1& m = run.startOn("L", "B", utc(2026, 11, 7, 10, 5, 30));  // a Saturday
        ASSERT_EQ(run.errors().size(), 1);
        EXPECT_TRUE(run.errors().first().contains(c.message)) << run.errors().first().toStdString();
        EXPECT_TRUE(run.errors().first().endsWith("The weekday timetable stays in use."));
        EXPECT_EQ(m.timetableDay, calendar::DayType::Weekday);
        EXPECT_EQ(QFileInfo(run.data().database.filePath()).fileName(), "network.db");
        EXPECT_EQ(m.Info00_01.caption(), "B");
        EXPECT_EQ(m.Info06_3.caption(), "10:06 東町");
        run.advance(5 * 60 * 1000);
        EXPECT_EQ(run.errors().size(), 1);
        EXPECT_EQ(m.Info06_3.caption(), "10:20 東町");
        // A move of the time tries the database again.
        run.host->dispatch().deliver([&] { m.setProgramTime(QDate(2026, 11, 8), QTime(10, 0), ClockZone::Local); });
        EXPECT_EQ(run.errors().size(), 2);
        EXPECT_EQ(m.Info00_01.caption(), "B");
    }
}

TEST(StartTime, ReadsADateAndATimeOrATimeAlone)
{
    const struct {
        const char* text;
        QDate date;
        QTime time;
    } good[] = {
        {"2026-11-07 08:14", QDate(2026, 11, 7), QTime(8, 14)},
        {"2026-11-07 08:14:55", QDate(2026, 11, 7), QTime(8, 14, 55)},
        {" 2026-11-07   23:59:59 ", QDate(2026, 11, 7), QTime(23, 59, 59)},
        {"08:14", QDate(), QTime(8, 14)},
        {"00:40:00", QDate(), QTime(0, 40)},
    };
    for (const auto& c : good) {
        QDate date(2000, 1, 1);
        QTime time;
        EXPECT_TRUE(TMainForm1::parseStartTime(QString::fromUtf8(c.text), date, time)) << c.text;
        EXPECT_EQ(date, c.date) << c.text;
        EXPECT_EQ(time, c.time) << c.text;
    }
    for (const char* bad : {"", "8:14", "24:00", "2026-02-30 08:00", "2026-11-07", "2026-11-07T08:14", "tomorrow",
                            "08:14:60", "2026-11-07 08:14 extra"}) {
        QDate date;
        QTime time;
        EXPECT_FALSE(TMainForm1::parseStartTime(QString::fromUtf8(bad), date, time)) << bad;
    }
}
