// The station move on a small line: name plate, neighbours, floor band,
// address, rails, trains and doors reset, the loading panel and its
// progress bar, platforms and the timetable views.

#include "data/DataForm1.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

namespace {

// Three stations in line order: 渋谷, 表参道, 外苑前. 表参道 alone has an address and timetables. 外苑前 has no
// COLOR and an 'x' in its segment codes, which the error test relies on.
class StationMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.addStation(stationRow("試験線", "渋谷",
                                      {{"EKI_E", "Shibuya"},
                                       {"STA_NO", "G01"},
                                       {"COLOR", 1938423},
                                       {"FLOOR", 3},
                                       {"HOME", "島1"},
                                       {"STRUCT1", "0119"}}));
        fixture.addStation(stationRow("試験線", "表参道",
                                      {{"EKI_E", "Omote-sando"},
                                       {"STA_NO", "G02"},
                                       {"COLOR", 1938423},
                                       {"FLOOR", -2},
                                       {"ADDRESS", "東京都港区北青山3丁目"},
                                       {"HOME", "島1"},
                                       {"STRUCT1", "0111119"},
                                       {"ZIKOKU1", "渋:渋谷\r\n\r\n08:,渋10,渋20"},
                                       {"ZIKOKU3", "third"}}));
        fixture.addStation(
            stationRow("試験線", "外苑前",
                       {{"EKI_E", "Gaiemmae"}, {"STA_NO", "M25"}, {"FLOOR", 9}, {"HOME", "単1"}, {"STRUCT1", "0x9"}}));
        fixture.write();
    }

    StationFixture fixture;
    // Built from the fixture while it is still empty; SetUp adds and writes the station rows
    // afterwards, and each test then calls start.
    ProgramHarness program{fixture};
};

}  // namespace

TEST_F(StationMoveTest, FillsTheNamePlateNeighboursAndBands)
{
    TMainForm1& m = program.start("試験線", "表参道", QTime(8, 5, 30));
    EXPECT_TRUE(program.errors().isEmpty()) << program.errors().join('\n').toStdString();
    EXPECT_EQ(m.Info00_01.caption(), "表参道");
    EXPECT_EQ(m.Info00_02.caption(), "Omote-sando");
    EXPECT_EQ(m.Info00_07.color(), 1938423);
    EXPECT_EQ(m.Info00_12.outlineColor(), 1938423);
    // STA_NO "G02" is shown with a space between the letter and the number.
    EXPECT_EQ(m.Info00_13.caption(), "G 02");
    // The neighbour plates come from the rows before and after the station, with the English name
    // under each.
    EXPECT_EQ(m.Info00_03.caption(), "←渋谷");
    EXPECT_EQ(m.Info00_04.caption(), "Shibuya");
    EXPECT_EQ(m.Info00_05.caption(), "外苑前→");
    EXPECT_EQ(m.Info00_06.caption(), "Gaiemmae");
    EXPECT_EQ(m.Info00_05.fontColor(), 0);
    // FLOOR −2 selects the "B2F (-12m)" band and its colour.
    EXPECT_EQ(m.GradBox1.caption(), "B2F (-12m)");
    EXPECT_EQ(m.GradBox1.color(), 3947580);
    EXPECT_EQ(m.SpeedButton1.caption(), "address:東京都港区北青山3丁目");
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_EQ(m.rail(slot).outlineColor(), 1938423);
    // Query0 stays on the station row and the timetable views show it.
    EXPECT_EQ(program.data().Query0.fieldAsString("EKI_J"), "表参道");
    EXPECT_EQ(m.DBMemo3.caption(), "third");
}

// 渋谷 is the first station, so the left neighbour is empty. Moving on to 外苑前, the last station,
// empties the right plate but leaves its font colour as it was set just before.
TEST_F(StationMoveTest, LineEndsLeaveTheMissingNeighbourEmptyAndUnrecoloured)
{
    TMainForm1& m = program.start("試験線", "渋谷", QTime(8, 0, 0));
    EXPECT_EQ(m.Info00_03.caption(), "");
    EXPECT_EQ(m.Info00_04.caption(), "");
    EXPECT_EQ(m.Info00_05.caption(), "表参道→");
    EXPECT_EQ(m.GradBox1.caption(), "3F (+12m)");
    EXPECT_EQ(m.GradBox1.color(), 16711680);

    m.Info00_05.setFontColor(12632256);
    program.moveTo("試験線", "外苑前");  // the last station; FLOOR 9 has no band
    EXPECT_EQ(m.Info00_05.caption(), "");
    EXPECT_EQ(m.Info00_06.caption(), "");
    EXPECT_EQ(m.Info00_05.fontColor(), 12632256);
    EXPECT_EQ(m.Info00_03.caption(), "←表参道");
    EXPECT_EQ(m.Info00_13.caption(), "M 25");
    EXPECT_EQ(m.GradBox1.caption(), "3F (+12m)");  // unchanged
}

// Every slot is put into a running state and the door into a moved, timed, blacked-out state. A
// move to the same station must then return all of it to the starting values.
TEST_F(StationMoveTest, ResetsTrainsAndDoorsAndShowsTheLoadingPanelWithSixteenSteps)
{
    TMainForm1& m = program.start("試験線", "表参道", QTime(8, 5, 30));
    for (int slot = 1; slot <= 4; ++slot) {
        m.trainTimer(slot).setEnabled(true);
        m.trainTimer(slot).setInterval(200);
        m.trainPicture(slot).setLeft(300);
        m.slotState(slot).phase = TrainPhase::Departing;
        m.slotState(slot).countdown = 3;
        m.slotState(slot).stops = false;
        m.showSlotTags(slot);
    }
    m.Door02.setLeft(300);
    m.Door02t.setEnabled(true);
    m.Door02.canvas().fill(Qt::black);
    program.repainted.clear();
    program.moveTo("試験線", "表参道");

    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_FALSE(m.trainTimer(slot).enabled());
        EXPECT_EQ(m.trainTimer(slot).interval(), 10);
        EXPECT_EQ(m.trainTimer(slot).tag(), 0);
        EXPECT_EQ(m.trainPicture(slot).left(), -4000);
        EXPECT_EQ(m.trainPicture(slot).tag(), 0);
        EXPECT_EQ(m.slotState(slot).phase, TrainPhase::Empty);
        EXPECT_EQ(m.slotState(slot).countdown, 0);
        EXPECT_TRUE(m.slotState(slot).stops);
    }
    EXPECT_EQ(m.Door02.left(), -4000);
    EXPECT_FALSE(m.Door02t.enabled());
    // The door is painted white again at both a near corner and at x 2999, so its repaint spans at
    // least 3000 pixels.
    EXPECT_EQ(m.Door02.picture().pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(m.Door02.picture().pixel(2999, 25), qRgb(255, 255, 255));
    EXPECT_TRUE(m.Door02.cutout());

    // The loading panel is repainted before anything else, and the progress bar is repainted
    // sixteen times, ending at its maximum. A finished move leaves ScrollBox1 at top 24.
    EXPECT_EQ(program.repainted.first(), "Panel00");
    EXPECT_EQ(program.repainted.count("ProgressBar1"), 16);
    EXPECT_EQ(m.ProgressBar1.position(), m.ProgressBar1.maximum);
    EXPECT_EQ(m.ScrollBox1.top(), 24);
    EXPECT_TRUE(m.Timer1.enabled());
    EXPECT_TRUE(m.Train00t.enabled());
}

// STRUCT1 "0111119" has seven segments: 7 × 150 = 1050. Panel03 is 100 wider than Home01, and the
// picture stays 4000 by 69 whatever the segment count.
TEST_F(StationMoveTest, DrawsPlatformsFromTheSegmentCodes)
{
    TMainForm1& m = program.start("試験線", "表参道", QTime(8, 0, 0));
    EXPECT_EQ(m.Home01.width(), 1050);
    EXPECT_EQ(m.Panel03.width(), 1150);
    EXPECT_EQ(m.Home02.width(), 0);  // empty STRUCT2
    EXPECT_EQ(m.Home01.picture().size(), QSize(4000, 69));
    EXPECT_TRUE(m.Home01.visible());
}

// The 'x' in 外苑前's segment codes fails the integer conversion. The move stops there, with the
// panel still at top −200 and the progress bar short of its maximum.
TEST_F(StationMoveTest, ASegmentCodeThatIsNoDigitEndsTheMoveWithTheLoadingPanelUp)
{
    TMainForm1& m = program.start("試験線", "外苑前", QTime(8, 0, 0));
    EXPECT_EQ(program.errors(), QStringList{"'x' is not a valid integer value"});
    EXPECT_EQ(m.ScrollBox1.top(), -200);
    EXPECT_LT(m.ProgressBar1.position(), m.ProgressBar1.maximum);
    // The next move starts again from the beginning.
    program.moveTo("試験線", "渋谷");
    EXPECT_EQ(m.ScrollBox1.top(), 24);
    EXPECT_EQ(m.Info00_01.caption(), "渋谷");
}

// A line with no rows gives no names, no colour, no layout and no timetable lists, and reports no
// error.
TEST_F(StationMoveTest, ALineWithoutRowsGivesAnEmptyScene)
{
    TMainForm1& m = program.start("試験線", "表参道", QTime(8, 0, 0));
    program.moveTo("無い線", "どこか");
    EXPECT_TRUE(program.errors().isEmpty());
    EXPECT_EQ(m.Info00_01.caption(), "");
    EXPECT_EQ(m.Info00_07.color(), 0);
    EXPECT_EQ(m.Info00_03.caption(), "");
    EXPECT_EQ(m.Info00_05.caption(), "");
    EXPECT_EQ(m.Home01.width(), 0);
    EXPECT_FALSE(m.Home01.visible());  // no layout: the platforms stay hidden
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_TRUE(program.data().lists(slot).working.isEmpty());
        EXPECT_EQ(m.boardLine(slot, 1).caption(), "");
    }
}
