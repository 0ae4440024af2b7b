// Trains placed at once by a station move in the middle of their arrival
// minute, and the door animation's edge cases.

#include "OperationFixture.h"

#include "data/DataForm1.h"

#include <optional>

TEST_F(OperationTest, AMoveInTheArrivalMinuteShowsTheTrainStandingWithDoorsOpen)
{
    TMainForm1& m = start(QTime(10, 5, 30), {{"ZIKOKU1", "西:西町\r\n\r\n10:,西06"}});
    ASSERT_TRUE(program.errors().isEmpty()) << program.errors().join('\n').toStdString();
    const int stopPoint = (1500 - 600) / 2 + 50;
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(m.trainPicture(slot).left(), stopPoint);
        EXPECT_FALSE(m.trainTimer(slot).enabled());
        EXPECT_EQ(m.departureMark(slot), 1);
        EXPECT_EQ(m.trainTimer(slot).interval(), 10);
    }
    // Slot 2 has doors: drawn open at once, no animation running.
    EXPECT_EQ(m.Door02.left(), m.Train02.left());
    EXPECT_EQ(qRed(m.Door02.picture().pixel(100, 0)), 10);
    EXPECT_EQ(qRed(m.Door02.picture().pixel(417, 25)), 10);
    EXPECT_FALSE(m.Door02t.enabled());
    EXPECT_TRUE(sounds().isEmpty());  // placed, not run in: no sound
    EXPECT_EQ(spoken().size(), 2);
    EXPECT_EQ(spoken()[0], "B。B。足元にご注意ください。");

    runUntil(QTime(10, 5, 50, 1));
    EXPECT_EQ(spoken().mid(2),
              (QStringList{"1番線の電車は、西町ゆきです。閉まるドアに、ご注意ください。",
                           "2番線の電車は、東町ゆきです。閉まるドアに、ご注意ください。"}));
    runUntil(QTime(10, 5, 58));
    EXPECT_EQ(m.Door02t.tag(), 1);  // closing at 57

    runUntil(QTime(10, 6, 0, 1));
    EXPECT_EQ(m.Info05_3.caption(), "");
    EXPECT_EQ(m.departureMark(1), 0);
    runUntil(QTime(10, 6, 7, 1));
    // Both left within 7 s, starting at the 10 ms the move left in the timers.
    for (int slot : {1, 2}) {
        EXPECT_EQ(m.trainTimer(slot).tag(), 1);
        EXPECT_NE(m.trainPicture(slot).left(), stopPoint);
    }
}

TEST_F(OperationTest, ATrainDepartingInTheCurrentMinuteIsConsideredGone)
{
    TMainForm1& m = start(QTime(10, 6, 30));
    EXPECT_EQ(m.Train02.left(), -4000);
    EXPECT_EQ(m.departureMark(2), 0);
    EXPECT_TRUE(spoken().isEmpty());
}

// Lines repeating the arrival minute stand for one train: it is placed and
// announced once, however many lines there are.
TEST_F(OperationTest, LinesWithTheSameArrivalPlaceOneTrainAnnouncedOnce)
{
    build({{"ZIKOKU2", "東:東町,西:西町\r\n\r\n10:,東06,西06,東06,東06"}});
    fixture.addTrainWithPictures("L", "u", 800, "50", "u");
    fixture.write();
    TMainForm1& m = program.start("L", "B", QTime(10, 5, 30), 3);
    EXPECT_EQ(spoken().size(), 1);
    EXPECT_GT(m.Train02.width(), 0);
    EXPECT_EQ(m.Door02.left(), m.Train02.left());
}

// A station where trains from A's slot 2 end on slot 2 (code 終, window
// 10:04-10:05), its own slot 2 departing at 10:20.
class StandingTrainTest : public OperationTest {
protected:
    TMainForm1& startAtTerminal(const QTime& at)
    {
        fixture.addStation(stationRow("L", "A", {{"ZIKOKU2", "終:B行\r\n\r\n10:,終03"}}));
        fixture.addStation(stationRow(
            "L", "B", stationB({{"END", "終"}, {"CYAKU1", 2}, {"HATU1", 2}, {"ZIKOKU2", "東:東町\r\n\r\n10:,東20"}})));
        fixture.addStation(stationRow("L", "C", {{"EKI_E", "Cee"}}));
        fixture.addTrainWithPictures("L", "t", 600, "100,400", "t");
        fixture.addSounds(kAllSounds);
        fixture.write();
        return program.start("L", "B", at);
    }

    const int stop = (1500 - 600) / 2 + 50;
};

TEST_F(StandingTrainTest, AMoveInTheMinuteBeforeATerminatingTrainLeavesShowsItStandingAndItDeparts)
{
    TMainForm1& m = startAtTerminal(QTime(10, 4, 45));
    ASSERT_EQ(program.data().lists(2).terminal, QStringList{"10:04-10:05"});
    EXPECT_EQ(m.Train02.left(), stop);
    EXPECT_EQ(m.Train02.width(), 600);
    EXPECT_EQ(m.Train02.hint(), "t type");
    EXPECT_FALSE(m.Train02t.enabled());
    EXPECT_EQ(m.departureMark(2), 0);              // a train ending here: the board does not blink
    EXPECT_EQ(m.Door02.left(), m.Train02.left());  // doors open
    EXPECT_EQ(spoken(), QStringList{"B。B。足元にご注意ください。"});

    std::optional<int> leftAtDeparture;
    program.onChange = [&](Control& c) {
        if (&c == &m.Train02t && m.Train02t.enabled() && m.Train02t.tag() == 1 && !leftAtDeparture)
            leftAtDeparture = m.Train02.left();
    };
    runUntil(QTime(10, 5, 5));
    EXPECT_TRUE(sounds().contains("MediaPlayer2:Sound/t_r.wav"));
    EXPECT_EQ(leftAtDeparture, stop);  // its own train leaves, from the platform
    EXPECT_EQ(m.Train02.width(), 600);
}

TEST_F(StandingTrainTest, ATrainOfADwellOfSeveralMinutesStandsFromTheMoveUntilItsDeparture)
{
    TMainForm1& m = startAtTerminal(QTime(10, 3, 20));
    EXPECT_EQ(m.Train02.left(), kOffScene);
    // The interrupt processing of a move again, with a window of five
    // minutes, which every minute processing reads as well.
    program.data().lists(2).terminal = QStringList{"10:01-10:06"};
    program.data().lists(2).working.clear();
    program.host->dispatch().deliver([&] { m.Button2Click(nullptr); });
    EXPECT_EQ(m.Train02.left(), stop);
    EXPECT_EQ(m.Train02.width(), 600);

    runUntil(QTime(10, 5, 59));
    EXPECT_EQ(m.Train02.left(), stop);  // still standing through the minutes between
    EXPECT_FALSE(sounds().contains("MediaPlayer2:Sound/t_r.wav"));
    runUntil(QTime(10, 6, 5));
    EXPECT_TRUE(sounds().contains("MediaPlayer2:Sound/t_r.wav"));
    EXPECT_EQ(m.Train02t.tag(), 1);
    EXPECT_NE(m.Train02.left(), stop);
}

TEST_F(StandingTrainTest, AStartAfterTheDepartureMinuteFindsNothingStandingAndNothingDeparts)
{
    TMainForm1& m = startAtTerminal(QTime(10, 5, 30));
    EXPECT_EQ(m.Train02.left(), kOffScene);
    EXPECT_EQ(m.Train02.width(), 0);
    runUntil(QTime(10, 5, 59));
    EXPECT_FALSE(sounds().join(' ').contains("_r.wav"));
    EXPECT_EQ(m.Train02.left(), kOffScene);
}

TEST_F(StandingTrainTest, AMoveClearsThePicturesAndACountdownOnAnEmptySlotMovesNothing)
{
    // At B slot 2's train of 10:20 stands; then a move to C, where nothing does.
    TMainForm1& m = startAtTerminal(QTime(10, 18, 30));
    runUntil(QTime(10, 19, 50));
    ASSERT_TRUE(m.trainStands(2));
    program.moveTo("L", "C");
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(m.trainPicture(slot).left(), kOffScene);
        EXPECT_EQ(m.trainPicture(slot).width(), 0);
        EXPECT_TRUE(m.trainPicture(slot).picture().isNull());
        EXPECT_EQ(m.trainPicture(slot).hint(), "");
    }
    const int soundsBefore = sounds().size();
    m.slotState(2).countdown = 1;  // a countdown with no train on the track
    m.showSlotTags(2);
    runUntil(QTime(10, 19, 55));
    EXPECT_EQ(m.Train02.tag(), 0);
    EXPECT_EQ(sounds().size(), soundsBefore);
    EXPECT_FALSE(m.Train02t.enabled());
    EXPECT_EQ(m.Train02.left(), kOffScene);
}

TEST_F(OperationTest, AnEmptyTrainQueryEndsThePlacementWithAnError)
{
    fixture.addStation(stationRow("L", "B", stationB()));
    fixture.write();
    program.start("L", "B", QTime(10, 5, 30));
    ASSERT_EQ(program.errors().size(), 1);
    EXPECT_TRUE(program.errors()[0].contains("Train/.dat")) << program.errors()[0].toStdString();
}

TEST_F(OperationTest, AClosingRequestedWhileOpeningJumpsToFrameNine)
{
    TMainForm1& m = start(QTime(10, 4, 58));
    runUntil(QTime(10, 5, 30));
    ASSERT_FALSE(m.Train02t.enabled());
    // Open again, and ask for the closing after three opening ticks.
    program.host->dispatch().deliver([&] { m.doorTick(2); });
    m.slotState(2).doorStep = 0;
    m.slotState(2).doorPhase = DoorPhase::Opening;
    m.Door02t.setEnabled(true);
    program.advance(450);
    EXPECT_EQ(qRed(m.Door02.picture().pixel(100, 0)), 3);
    m.slotState(2).doorStep = 0;
    m.slotState(2).doorPhase = DoorPhase::Closing;
    m.showSlotTags(2);
    program.advance(150);
    EXPECT_EQ(qRed(m.Door02.picture().pixel(100, 0)), 9);
}

TEST_F(OperationTest, WithoutDoorPositionsTheDoorTimerNeverStops)
{
    build();
    fixture.exec("UPDATE Train SET ZAHYO=''");
    TMainForm1& m = program.start("L", "B", QTime(10, 4, 58));
    runUntil(QTime(10, 5, 40));
    EXPECT_TRUE(m.Door02t.enabled());
    EXPECT_GT(m.slotState(2).doorStep, 12);
    EXPECT_EQ(m.Door02.picture().pixel(100, 0), qRgb(255, 255, 255));
    runUntil(QTime(10, 6, 0, 1));
    EXPECT_EQ(m.Door02.left(), -4000);  // still removed at the departure minute
}

TEST_F(OperationTest, ATrainHaltingAfterSecond57KeepsItsDoorsOpenUntilItLeaves)
{
    TMainForm1& m = start(QTime(10, 4, 58));
    runUntil(QTime(10, 5, 0, 1));
    // Hold the train back so that it halts only after second 57.
    m.Train02.setLeft(m.Train02.left() - 7000);
    QTime haltedAt;
    program.onChange = [&](Control& c) {
        if (&c == &m.Train02t && !m.Train02t.enabled() && haltedAt.isNull())
            haltedAt = QTime::fromMSecsSinceStartOfDay(int(program.host->virtualTime().msecsSinceMidnight()));
    };
    runUntil(QTime(10, 5, 59, 900));
    ASSERT_FALSE(haltedAt.isNull());
    EXPECT_GT(haltedAt, QTime(10, 5, 57));
    EXPECT_EQ(m.Door02.left(), m.Train02.left());
    EXPECT_EQ(m.Door02t.tag(), 0);  // opening, never closed
    EXPECT_GT(qRed(m.Door02.picture().pixel(100, 0)), 0);
    runUntil(QTime(10, 6, 0, 1));
    EXPECT_EQ(m.Door02.left(), -4000);  // removed without a closing animation
    EXPECT_EQ(m.Door02t.tag(), 0);
}
