// The departure boards as a station move fills them: the next two
// departures after the current minute, the night rule after midnight.

#include "data/DataForm1.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

namespace {

// One row of the parameter table, read by the test below; `first` and `second` are the exact
// captions expected on the two board lines, and an empty string means no departure is left for
// that line.
struct BoardCase {
    const char* name;
    QTime at;
    const char* timetable;  // hour lines after the legend 終:X and a free line
    const char* first;
    const char* second;
};

// Lets gtest name a failing parameter by its `name` text instead of dumping the struct's bytes.
void PrintTo(const BoardCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoardFillTest : public ::testing::TestWithParam<BoardCase> {};

}  // namespace

TEST_P(BoardFillTest, ShowsTheNextTwoDepartures)
{
    const BoardCase& c = GetParam();
    StationFixture fixture;
    // The timetable always starts with the legend `終:X` and a blank line, so each `終` mark in the
    // case's hour lines prints as " X", e.g. "23:59 X".
    fixture.addStation(stationRow(
        "L", "S", {{"ZIKOKU2", QString::fromUtf8("終:X\r\n\r\n") + QString::fromUtf8(c.timetable)}, {"HOME", "島1"}}));
    fixture.addTrainWithPictures("L", "t", 600, "100,400");
    fixture.write();
    ProgramHarness program(fixture);
    // The time passed here is the clock the board is filled against; seconds matter, since
    // 23:58:10 and 23:58:30 are separate cases.
    TMainForm1& m = program.start("L", "S", c.at);
    ASSERT_TRUE(program.errors().isEmpty());
    EXPECT_EQ(m.Info06_3.caption(), QString::fromUtf8(c.first)) << c.name;
    EXPECT_EQ(m.Info06_4.caption(), QString::fromUtf8(c.second)) << c.name;
    // The first board line stays visible even in the cases where both captions are empty.
    EXPECT_TRUE(m.Info06_3.visible());
}

// Worked cases: at 23:58:10 the 23:50 is past, so the board shows 23:59 and then crosses midnight
// to 00:04; at 00:30 the 05: row is skipped even though it is listed first; at 08:15:00 the 08:15
// train counts as gone. Tests are named case0, case1 and so on from the index, because the case
// names hold spaces and an apostrophe.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardFillTest,
    ::testing::Values(
        BoardCase{"before midnight", QTime(23, 58, 10), "23:,終50,終59\r\n00:,終04,終30", "23:59 X", "00:04 X"},
        BoardCase{"after midnight the morning is skipped", QTime(0, 30, 0),
                  "05:,終10,終20\r\n00:,終20,終41\r\n01:,終05", "00:41 X", "01:05 X"},
        BoardCase{"after the last train of the night", QTime(0, 30, 0), "05:,終10,終20\r\n00:,終20", "", ""},
        BoardCase{"a train leaving in the current minute is gone", QTime(8, 15, 0), "08:,終15,終19,終25", "08:19 X",
                  "08:25 X"},
        BoardCase{"the last departure has no second line", QTime(22, 0, 0), "22:,終10", "22:10 X", ""},
        BoardCase{"at one o'clock only the small hours count", QTime(1, 0, 0), "05:,終01\r\n01:,終02", "01:02 X", ""},
        BoardCase{"nothing left in the evening", QTime(23, 30, 0), "06:,終00\r\n23:,終10", "", ""},
        BoardCase{"after the evening's last train the night's are next", QTime(23, 58, 28),
                  "05:,終10\r\n23:,終56\r\n00:,終02", "00:02 X", ""},
        BoardCase{"a train at midnight is next", QTime(23, 58, 30), "23:,終50\r\n00:,終00,終20", "00:00 X", "00:20 X"},
        BoardCase{"before the first train the night's trains are gone", QTime(3, 0, 0), "05:,終10,終20\r\n00:,終20",
                  "05:10 X", "05:20 X"}),
    [](const ::testing::TestParamInfo<BoardCase>& info) { return "case" + std::to_string(info.index); });
