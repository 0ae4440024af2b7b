// The service calendar against the national holidays as published for
// 2024-2030 (every holiday, substitute and citizens' holiday), the law's
// earlier forms at a few dates, and the timetable each day runs.

#include "core/ServiceCalendar.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Holiday {
    const char* date;
    const char* name;
};

// The published national holidays of 2024-2030, with the count per year.
// Kept by hand: four holidays a row, as the list reads.
// clang-format off
const Holiday kHolidays[] = {
    // 2024: 21
    {"2024-01-01", "元日"}, {"2024-01-08", "成人の日"}, {"2024-02-11", "建国記念の日"}, {"2024-02-12", "振替休日"},
    {"2024-02-23", "天皇誕生日"}, {"2024-03-20", "春分の日"}, {"2024-04-29", "昭和の日"}, {"2024-05-03", "憲法記念日"},
    {"2024-05-04", "みどりの日"}, {"2024-05-05", "こどもの日"}, {"2024-05-06", "振替休日"}, {"2024-07-15", "海の日"},
    {"2024-08-11", "山の日"}, {"2024-08-12", "振替休日"}, {"2024-09-16", "敬老の日"}, {"2024-09-22", "秋分の日"},
    {"2024-09-23", "振替休日"}, {"2024-10-14", "スポーツの日"}, {"2024-11-03", "文化の日"}, {"2024-11-04", "振替休日"},
    {"2024-11-23", "勤労感謝の日"},
    // 2025: 19
    {"2025-01-01", "元日"}, {"2025-01-13", "成人の日"}, {"2025-02-11", "建国記念の日"}, {"2025-02-23", "天皇誕生日"},
    {"2025-02-24", "振替休日"}, {"2025-03-20", "春分の日"}, {"2025-04-29", "昭和の日"}, {"2025-05-03", "憲法記念日"},
    {"2025-05-04", "みどりの日"}, {"2025-05-05", "こどもの日"}, {"2025-05-06", "振替休日"}, {"2025-07-21", "海の日"},
    {"2025-08-11", "山の日"}, {"2025-09-15", "敬老の日"}, {"2025-09-23", "秋分の日"}, {"2025-10-13", "スポーツの日"},
    {"2025-11-03", "文化の日"}, {"2025-11-23", "勤労感謝の日"}, {"2025-11-24", "振替休日"},
    // 2026: 18
    {"2026-01-01", "元日"}, {"2026-01-12", "成人の日"}, {"2026-02-11", "建国記念の日"}, {"2026-02-23", "天皇誕生日"},
    {"2026-03-20", "春分の日"}, {"2026-04-29", "昭和の日"}, {"2026-05-03", "憲法記念日"}, {"2026-05-04", "みどりの日"},
    {"2026-05-05", "こどもの日"}, {"2026-05-06", "振替休日"}, {"2026-07-20", "海の日"}, {"2026-08-11", "山の日"},
    {"2026-09-21", "敬老の日"}, {"2026-09-22", "国民の休日"}, {"2026-09-23", "秋分の日"}, {"2026-10-12", "スポーツの日"},
    {"2026-11-03", "文化の日"}, {"2026-11-23", "勤労感謝の日"},
    // 2027: 17
    {"2027-01-01", "元日"}, {"2027-01-11", "成人の日"}, {"2027-02-11", "建国記念の日"}, {"2027-02-23", "天皇誕生日"},
    {"2027-03-21", "春分の日"}, {"2027-03-22", "振替休日"}, {"2027-04-29", "昭和の日"}, {"2027-05-03", "憲法記念日"},
    {"2027-05-04", "みどりの日"}, {"2027-05-05", "こどもの日"}, {"2027-07-19", "海の日"}, {"2027-08-11", "山の日"},
    {"2027-09-20", "敬老の日"}, {"2027-09-23", "秋分の日"}, {"2027-10-11", "スポーツの日"}, {"2027-11-03", "文化の日"},
    {"2027-11-23", "勤労感謝の日"},
    // 2028: 16
    {"2028-01-01", "元日"}, {"2028-01-10", "成人の日"}, {"2028-02-11", "建国記念の日"}, {"2028-02-23", "天皇誕生日"},
    {"2028-03-20", "春分の日"}, {"2028-04-29", "昭和の日"}, {"2028-05-03", "憲法記念日"}, {"2028-05-04", "みどりの日"},
    {"2028-05-05", "こどもの日"}, {"2028-07-17", "海の日"}, {"2028-08-11", "山の日"}, {"2028-09-18", "敬老の日"},
    {"2028-09-22", "秋分の日"}, {"2028-10-09", "スポーツの日"}, {"2028-11-03", "文化の日"}, {"2028-11-23", "勤労感謝の日"},
    // 2029: 19
    {"2029-01-01", "元日"}, {"2029-01-08", "成人の日"}, {"2029-02-11", "建国記念の日"}, {"2029-02-12", "振替休日"},
    {"2029-02-23", "天皇誕生日"}, {"2029-03-20", "春分の日"}, {"2029-04-29", "昭和の日"}, {"2029-04-30", "振替休日"},
    {"2029-05-03", "憲法記念日"}, {"2029-05-04", "みどりの日"}, {"2029-05-05", "こどもの日"}, {"2029-07-16", "海の日"},
    {"2029-08-11", "山の日"}, {"2029-09-17", "敬老の日"}, {"2029-09-23", "秋分の日"}, {"2029-09-24", "振替休日"},
    {"2029-10-08", "スポーツの日"}, {"2029-11-03", "文化の日"}, {"2029-11-23", "勤労感謝の日"},
    // 2030: 19
    {"2030-01-01", "元日"}, {"2030-01-14", "成人の日"}, {"2030-02-11", "建国記念の日"}, {"2030-02-23", "天皇誕生日"},
    {"2030-03-20", "春分の日"}, {"2030-04-29", "昭和の日"}, {"2030-05-03", "憲法記念日"}, {"2030-05-04", "みどりの日"},
    {"2030-05-05", "こどもの日"}, {"2030-05-06", "振替休日"}, {"2030-07-15", "海の日"}, {"2030-08-11", "山の日"},
    {"2030-08-12", "振替休日"}, {"2030-09-16", "敬老の日"}, {"2030-09-23", "秋分の日"}, {"2030-10-14", "スポーツの日"},
    {"2030-11-03", "文化の日"}, {"2030-11-04", "振替休日"}, {"2030-11-23", "勤労感謝の日"},
};
// clang-format on

QDate date(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

}  // namespace

// Every day of the seven years is compared, not only the listed ones. `published.value(d)` yields
// an empty QString for a day missing from the hash, so `holidayName` must return empty on every
// ordinary day. Both sides become std::string so a mismatch prints readable UTF-8 text.
TEST(ServiceCalendar, NamesEveryPublishedHolidayOf2024To2030AndNoOtherDay)
{
    // Keyed by date, so two rows with the same date would collapse into one entry; the size check
    // below catches that.
    QHash<QDate, QString> published;
    for (const Holiday& h : kHolidays)
        published.insert(date(h.date), QString::fromUtf8(h.name));
    // 129 is the sum of the per-year counts written in the table: 21+19+18+17+16+19+19. A
    // duplicated row makes the hash smaller. ASSERT rather than EXPECT stops the test before the
    // day loop piles up failures against a broken table.
    ASSERT_EQ(published.size(), 129);
    // The bound is inclusive and `addDays(1)` steps across month ends, year ends and the leap days
    // of 2024 and 2028.
    for (QDate d(2024, 1, 1); d <= QDate(2030, 12, 31); d = d.addDays(1))
        EXPECT_EQ(calendar::holidayName(d).toStdString(), published.value(d).toStdString())
            << d.toString(Qt::ISODate).toStdString();
}

// Dates across the law's earlier forms, where an empty name means the calendar must report no
// holiday on that day.
TEST(ServiceCalendar, FollowsTheLawAsItStoodInEachYear)
{
    // Each row checks one rule in force at its date: a day before the law, the first substitute
    // and citizens' holidays, one-off state ceremonies, renamed and moved holidays, and a Sunday
    // between holidays that gained nothing.
    const Holiday cases[] = {
        {"1948-07-19", ""},  // before the law
        {"1948-09-23", "秋分の日"},
        {"1973-04-30", "振替休日"},    // the first substitute holiday
        {"1988-05-04", "国民の休日"},  // the first citizens' holiday
        {"1989-02-24", "大喪の礼"},
        {"1998-12-23", "天皇誕生日"},
        {"1999-10-10", "体育の日"},
        {"2003-05-04", ""},          // a Sunday between two holidays stayed a Sunday
        {"2008-05-06", "振替休日"},  // the first day after the run of holidays
        {"2009-09-22", "国民の休日"},
        {"2019-04-30", "国民の休日"},
        {"2019-05-01", "即位の日"},
        {"2019-05-02", "国民の休日"},
        {"2019-05-06", "振替休日"},
        {"2019-10-22", "即位礼正殿の儀"},
        {"2020-07-24", "スポーツの日"},  // moved for the Olympic Games
        {"2020-10-12", ""},
        {"2021-08-08", "山の日"},
        {"2021-08-09", "振替休日"},
    };
    // `c.name` is a `const char*` compared with a std::string, so gtest compares contents, not
    // pointers.
    for (const Holiday& c : cases)
        EXPECT_EQ(calendar::holidayName(date(c.date)).toStdString(), c.name) << c.date;
}

// The two functions return day-of-month numbers from the equinox formula. The 2100 row expects 0
// for both, so a year past the formula's range gives 0 instead of a guessed day.
TEST(ServiceCalendar, EquinoxesByTheFormulaOverItsWholeRange)
{
    // year, vernal, autumnal
    const int cases[][3] = {{1900, 21, 23}, {1948, 21, 23}, {1979, 21, 24}, {1980, 20, 23}, {2000, 20, 23},
                            {2012, 20, 22}, {2027, 21, 23}, {2092, 19, 22}, {2099, 20, 23}, {2100, 0, 0}};
    for (const auto& c : cases) {
        // The year is streamed into the failure message so a failing row names itself.
        EXPECT_EQ(calendar::vernalEquinoxDay(c[0]), c[1]) << c[0];
        EXPECT_EQ(calendar::autumnalEquinoxDay(c[0]), c[2]) << c[0];
    }
}

// `dayType` folds Saturdays, Sundays, every kind of holiday and the new-year span into the Holiday
// timetable, whatever weekday they fall on. The last two rows are weekdays right next to holiday
// runs, so a holiday must not spill onto its neighbours.
TEST(ServiceCalendar, WeekendsHolidaysAndTheNewYearRunTheHolidayTimetable)
{
    using calendar::DayType;
    const struct {
        const char* date;
        DayType type;
    } cases[] = {
        {"2026-11-06", DayType::Weekday},  // Friday
        {"2026-11-07", DayType::Holiday},  // Saturday
        {"2026-11-08", DayType::Holiday},  // Sunday
        {"2026-11-03", DayType::Holiday},  // 文化の日, a Tuesday
        {"2026-05-06", DayType::Holiday},  // substitute holiday, a Wednesday
        {"2026-09-22", DayType::Holiday},  // citizens' holiday, a Tuesday
        {"2026-09-24", DayType::Weekday}, {"2026-12-29", DayType::Weekday},
        {"2026-12-30", DayType::Holiday},  // the new-year days: 12-30 .. 01-03
        {"2026-12-31", DayType::Holiday}, {"2027-01-01", DayType::Holiday},
        {"2027-01-02", DayType::Holiday}, {"2027-01-04", DayType::Weekday},
        {"2025-01-03", DayType::Holiday},  // a Friday
        {"2028-05-02", DayType::Weekday}, {"2030-08-13", DayType::Weekday},
    };
    // Each failure names its date, since many rows share one expectation.
    for (const auto& c : cases)
        EXPECT_EQ(calendar::dayType(date(c.date)), c.type) << c.date;
}

// A service day starts at 03:00, not midnight. Any earlier time belongs to the previous calendar
// day, and `dayTypeAt` judges that day, not the clock's.
TEST(ServiceCalendar, TheServiceDayChangesAtThree)
{
    // The base day is a Saturday so the switch also flips Weekday to Holiday, making the boundary
    // visible in both functions.
    const QDate saturday(2026, 11, 7);
    const struct {
        QTime time;
        QDate serviceDate;
        calendar::DayType type;
    } cases[] = {
        {QTime(0, 0), saturday.addDays(-1), calendar::DayType::Weekday},
        {QTime(0, 40), saturday.addDays(-1), calendar::DayType::Weekday},  // Friday's last trains
        {QTime(2, 59, 59, 999), saturday.addDays(-1), calendar::DayType::Weekday},
        {QTime(3, 0), saturday, calendar::DayType::Holiday},
        {QTime(5, 0), saturday, calendar::DayType::Holiday},
        {QTime(23, 59, 59), saturday, calendar::DayType::Holiday},
    };
    for (const auto& c : cases) {
        // Every case keeps the Saturday date and varies only the time, so the result depends on
        // the time alone.
        const QDateTime at(saturday, c.time);
        EXPECT_EQ(calendar::serviceDate(at), c.serviceDate) << c.time.toString().toStdString();
        EXPECT_EQ(calendar::dayTypeAt(at), c.type) << c.time.toString().toStdString();
    }
}
