// The working timetable, passing list and terminal arrival windows derived
// from the stored timetable texts.

#include "data/Timetable.h"
#include "core/Failure.h"

#include <gtest/gtest.h>

namespace {

QString field(std::initializer_list<const char*> lines)
{
    QStringList all;
    for (const char* line : lines)
        all.append(QString::fromUtf8(line));
    return all.join(QStringLiteral("\r\n"));
}

QStringList utf8(std::initializer_list<const char*> lines)
{
    QStringList all;
    for (const char* line : lines)
        all.append(QString::fromUtf8(line));
    return all;
}

QStringList working(const QString& text)
{
    QString lineText;
    return deriveWorkingTimetable(text, lineText);
}

}  // namespace

TEST(WorkingTimetable, BuildsOneLinePerDeparture)
{
    struct Case {
        const char* name;
        QString field;
        QStringList expected;
    } cases[] = {
        {"example hour", field({"浅:浅草,急:急行", "free text", "06:,浅04,急浅30,浅00"}),
         utf8({"06:03-06:04 浅草", "06:29-06:30 急行 浅草", "05:59-06:00 浅草"})},
        {"after midnight", field({"浅:浅草,急:急行", "", "00:,浅00"}), utf8({"23:59-00:00 浅草"})},
        {"minute 01 arrives at 00", field({"浅:浅草", "", "07:,浅01"}), utf8({"07:00-07:01 浅草"})},
        {"hour line without departures", field({"浅:浅草", "", "07:", "08:,浅10"}), utf8({"08:09-08:10 浅草"})},
        {"fewer than three lines", field({"浅:浅草", "06:,浅04"}), {}},
        {"empty field", QString(), {}},
        {"second code in no legend entry", field({"浅:浅草", "", "09:,浅渋15"}), utf8({"09:14-09:15 浅草"})},
        {"same code twice: the later text counts", field({"浅:浅草,浅:浅草行", "", "09:,浅20"}),
         utf8({"09:19-09:20 浅草行"})},
        {"two-letter ASCII codes", field({"AB:Asakusa", "", "10:,AB05"}), utf8({"10:04-10:05 Asakusa"})},
        {"hours keep the field's order", field({"渋:渋谷", "", "23:,渋50", "00:,渋10", "01:,渋05"}),
         utf8({"23:49-23:50 渋谷", "00:09-00:10 渋谷", "01:04-01:05 渋谷"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(working(c.field), c.expected) << c.name;
}

TEST(WorkingTimetable, AnItemWithAnUnknownCodeRepeatsTheLineBuiltLast)
{
    QString lineText = QStringLiteral("from an earlier station");
    EXPECT_EQ(deriveWorkingTimetable(field({"浅:浅草", "", "06:,XX04"}), lineText),
              QStringList{"from an earlier station"});
    EXPECT_EQ(deriveWorkingTimetable(field({"浅:浅草", "", "06:,浅04,XX09"}), lineText),
              utf8({"06:03-06:04 浅草", "06:03-06:04 浅草"}));
    EXPECT_EQ(lineText, QString::fromUtf8("06:03-06:04 浅草"));
}

TEST(WorkingTimetable, AMinuteThatIsNoNumberIsAConversionError)
{
    EXPECT_THROW(working(field({"浅:浅草", "", "06:,浅x4"})), ConversionError);
    EXPECT_THROW(working(field({"浅:浅草", "", "ab:,浅00"})), ConversionError);
    // Only items whose code matched are converted.
    EXPECT_NO_THROW(working(field({"浅:浅草", "", "06:,XXab"})));
}

// However long a field, it yields no more lines than a track could take.
TEST(WorkingTimetable, AFieldOfMoreItemsThanADayHoldsIsReadOnlyThatFar)
{
    QString hourLine = QStringLiteral("08:");
    for (int i = 0; i < 7000; ++i)
        hourLine += QStringLiteral(",渋15");
    QString lineText;
    const QStringList lines = deriveWorkingTimetable(QStringLiteral("渋:渋谷\r\n\r\n") + hourLine, lineText);
    EXPECT_EQ(lines.size(), kMostTimetableItems);
    EXPECT_EQ(lines.last(), QStringLiteral("08:14-08:15 渋谷"));
    QString manyLines;
    for (int i = 0; i < 7000; ++i)
        manyLines += QStringLiteral("08:,15\r\n");
    EXPECT_EQ(derivePassingList(manyLines).size(), kMostTimetableItems);
}

// Of several legend entries of a code the last names the train; a second
// code adds every entry of its own.
TEST(WorkingTimetable, LegendEntriesOfOneCode)
{
    QString lineText;
    const QStringList lines = deriveWorkingTimetable(
        QStringLiteral("渋:渋谷,急:急行,渋:渋谷駅,急:快速\r\n\r\n08:,渋15,急渋20"), lineText);
    EXPECT_EQ(lines, (QStringList{"08:14-08:15 渋谷駅", "08:19-08:20 快速 渋谷 渋谷駅"}));

    // A legend longer than any board needs is damaged: what lies past its
    // first kMostLegendEntries entries is not read.
    QString longLegend;
    for (qsizetype i = 0; i < kMostLegendEntries; ++i)
        longLegend += QStringLiteral("渋:渋谷,");
    longLegend += QStringLiteral("渋:遠く\r\n\r\n08:,渋15");
    EXPECT_EQ(deriveWorkingTimetable(longLegend, lineText), QStringList{"08:14-08:15 渋谷"});
}

TEST(PassingList, OneLinePerMinute)
{
    EXPECT_EQ(derivePassingList(field({"07:,5,35", "23:,59"})), (QStringList{"07:05", "07:35", "23:59"}));
    EXPECT_EQ(derivePassingList(field({"08:,07", "09:"})), QStringList{"08:07"});
    EXPECT_EQ(derivePassingList(QString()), QStringList());
    EXPECT_THROW(derivePassingList(field({"07:,5,x"})), ConversionError);
}

TEST(TerminalArrivals, WindowsOfTheTrainsEndingHere)
{
    struct Case {
        const char* name;
        QString field;
        QStringList expected;
    } cases[] = {
        // A train leaving the neighbour at minute 00 arrives at 01, like any other.
        {"example", field({"終:終点", "", "09:,終12,終00"}), {"09:13-09:14", "09:01-09:02"}},
        {"other codes are skipped", field({"終:終点,渋:渋谷", "", "09:,渋05,終30"}), {"09:31-09:32"}},
        {"the code before the minute of a six-byte item",
         field({"急:急行,終:終点", "", "10:,急終20,終急25"}),
         {"10:21-10:22"}},
        {"legend and free line are not read", field({"終12", "終13", "11:,終14"}), {"11:15-11:16"}},
        // A window running past the hour continues in the next one.
        {"minute 58", field({"", "", "12:,終58"}), {"12:59-13:00"}},
        {"minute 59 before midnight", field({"", "", "23:,終59"}), {"00:00-00:01"}},
        {"minute 00 after midnight", field({"", "", "00:,終00"}), {"00:01-00:02"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scanTerminalArrivals(c.field, QStringLiteral("終")), c.expected) << c.name;
}

// The trains a station move finds standing: arrived in the current minute
// or before, leaving in a later one, across midnight too.
TEST(StandingTrains, ALineStandsFromItsArrivalMinuteUntilItsDepartureMinute)
{
    struct Case {
        const char* line;
        const char* now;
        bool stands;
    } cases[] = {
        {"10:05-10:06 西町", "10:05", true},
        {"10:05-10:06 西町", "10:06", false},  // leaving in the current minute:
                                               // gone
        {"10:05-10:06 西町", "10:04", false},
        {"08:16-08:20", "08:16", true},  // a dwell of several minutes
        {"08:16-08:20", "08:19", true},
        {"08:16-08:20", "08:20", false},
        {"08:16-08:20", "08:21", false},
        {"23:59-00:00 浅草", "23:59", true},  // across midnight
        {"23:59-00:00 浅草", "00:00", false},
        {"23:58-00:02", "00:01", true},
        {"23:58-00:02", "23:57", false},
        {"23:58-00:02", "00:02", false},
        {"10:05-10:05", "10:05", false},   // arrives and leaves in one minute:
                                           // gone
        {"10:06-10:05", "15:00", false},   // leaving a day later reads as before its arrival
        {"-01:58-00:02", "23:59", false},  // no clock time
        {"24:01-24:02", "00:01", false},
        {"10:5-10:06", "10:05", false},
        {"", "10:05", false},
    };
    for (const Case& c : cases) {
        const QString now = QString::fromUtf8(c.now);
        const int minute = now.left(2).toInt() * 60 + now.mid(3, 2).toInt();
        EXPECT_EQ(standsAt(QString::fromUtf8(c.line), minute), c.stands) << c.line << " at " << c.now;
    }
}
