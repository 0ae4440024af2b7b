// Simulated time: clock ticks on whole seconds, failing handlers, midnight.
// The timers' contract, common to both schedulers, is in SchedulerContractTest.

#include "core/ClockControl.h"
#include "core/EventDispatch.h"
#include "core/Failure.h"
#include "core/TimerControl.h"
#include "hosts/recording/VirtualScheduler.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Collects what the dispatcher reports, so a test can check the message of a handler that threw.
struct Errors : ErrorReporter {
    QStringList messages;
    void reportError(const QString& message) override { messages.append(message); }
};

class SchedulerTest : public ::testing::Test {
protected:
    Errors errors;
    EventDispatch dispatch{errors};
    VirtualScheduler scheduler{(8 * 3600 + 14 * 60 + 55) * 1000 + 500};  // 08:14:55.500
    ControlSet controls{QStringLiteral("test")};
    QStringList trace;

    // Milliseconds since the scheduler was made; it starts at 0 whatever the clock time.
    QString now() const { return QString::number(scheduler.elapsed()); }
};

}  // namespace

TEST_F(SchedulerTest, ClockTicksOnWholeSecondsWithTheDecodedTime)
{
    ClockControl clock(controls, QStringLiteral("Clock1"), scheduler, dispatch);
    EXPECT_EQ(clock.hour(), 8);
    EXPECT_EQ(clock.minute(), 14);
    EXPECT_EQ(clock.second(), 55);
    clock.onClockTime = [&](int h, int m, int s) {
        trace.append(QStringLiteral("%1@%2:%3:%4").arg(now()).arg(h).arg(m).arg(s));
    };
    // The clock starts at 55.500, so its first whole second, 56, comes at 500 ms and then one each
    // 1000 ms: five ticks in 5000 ms, the last turning the minute to 8:15:0.
    scheduler.advance(5000);
    EXPECT_EQ(trace, (QStringList{"500@8:14:56", "1500@8:14:57", "2500@8:14:58", "3500@8:14:59", "4500@8:15:0"}));
    // With automatic update off no tick is delivered: the trace stays at five.
    clock.setAutomaticUpdate(false);
    scheduler.advance(3000);
    EXPECT_EQ(trace.size(), 5);
}

TEST_F(SchedulerTest, AFailingHandlerIsReportedAndTheNextTickRuns)
{
    TimerControl timer(controls, QStringLiteral("Train00t"), scheduler, dispatch, 1400, true);
    int ticks = 0;
    timer.onTimer = [&] {
        if (++ticks == 1)
            throw PictureError(QStringLiteral("missing picture"));
    };
    // Two periods of 1400 ms: the first tick throws, its message is reported, and the timer still
    // fires the second.
    scheduler.advance(2800);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(errors.messages, QStringList{"missing picture"});
}

TEST_F(SchedulerTest, ADayWrapsAtMidnight)
{
    VirtualScheduler late((23 * 3600 + 59 * 60 + 59) * 1000);
    ClockControl clock(controls, QStringLiteral("Clock1"), late, dispatch);
    clock.onClockTime = [&](int h, int m, int s) { trace.append(QStringLiteral("%1:%2:%3").arg(h).arg(m).arg(s)); };
    // Starting exactly on 23:59:59, the start itself is no tick: the first comes after 1000 ms and
    // the hour wraps to 0.
    late.advance(2000);
    EXPECT_EQ(trace, (QStringList{"0:0:0", "0:0:1"}));
}

TEST_F(SchedulerTest, AShiftMovesTheClockToItsOwnWholeSecondsAndLeavesTheTimersAlone)
{
    ClockControl clock(controls, QStringLiteral("Clock1"), scheduler, dispatch);
    TimerControl timer(controls, QStringLiteral("Timer1"), scheduler, dispatch, 500, true);
    clock.onClockTime = [&](int h, int m, int s) {
        trace.append(QStringLiteral("%1@%2:%3:%4").arg(now()).arg(h).arg(m).arg(s));
    };
    timer.onTimer = [&] { trace.append(QStringLiteral("%1@timer").arg(now())); };
    // At 08:14:55.500 the clock is moved to 2026-11-03 17:00:00.250: an hour on and a quarter second.
    scheduler.shiftTo(QDateTime(QDate(2026, 11, 3), QTime(17, 0, 0, 250), QTimeZone::utc()));
    EXPECT_TRUE(scheduler.shifted());
    EXPECT_EQ(scheduler.now(), QDateTime(QDate(2026, 11, 3), QTime(17, 0, 0, 250), QTimeZone::utc()));
    EXPECT_EQ(scheduler.msecsSinceMidnight(), (17 * 3600) * 1000 + 250);
    scheduler.advance(1800);
    // The timer keeps its 500 ms steps from the start, while the clock's next whole second,
    // 17:00:01, is 750 ms after .250.
    EXPECT_EQ(trace, (QStringList{"500@timer", "750@17:0:1", "1000@timer", "1500@timer", "1750@17:0:2"}));
    // Back to the clock: its ticks come on its own seconds again.
    trace.clear();
    scheduler.setShift(0);
    // With the shift gone the time is the clock's own: 08:14:55.500 plus the 1800 ms run,
    // 08:14:57.300; second 58 comes 700 ms later, at 2500.
    EXPECT_EQ(scheduler.now().time(), QTime(8, 14, 57, 300));
    scheduler.advance(800);
    EXPECT_EQ(trace, (QStringList{"2000@timer", "2500@8:14:58", "2500@timer"}));
}

TEST(SchedulerZone, TokyoTimeReadsAFixedInstantNineHoursOnAndTheLocalClockAsItIs)
{
    // 2026-11-06 15:30:00 UTC, a Friday afternoon; in Tokyo 00:30 on Saturday.
    VirtualScheduler scheduler(QDateTime(QDate(2026, 11, 6), QTime(15, 30), QTimeZone::utc()));
    EXPECT_EQ(scheduler.clockZone(), ClockZone::Local);
    EXPECT_EQ(scheduler.now().toString(Qt::ISODate), "2026-11-06T15:30:00+00:00");
    scheduler.setClockZone(ClockZone::Tokyo);
    EXPECT_EQ(scheduler.now().toString(Qt::ISODate), "2026-11-07T00:30:00+09:00");
    // Midnight is counted in the chosen zone: 00:30 in Tokyo is 1,800,000 ms.
    EXPECT_EQ(scheduler.msecsSinceMidnight(), 30 * 60 * 1000);
    // Choosing a zone is not a moved time.
    EXPECT_FALSE(scheduler.shifted());
    // A July instant is also nine hours on: the test expects no summer offset in Tokyo.
    EXPECT_EQ(tokyoTimeZone().offsetFromUtc(QDateTime(QDate(2026, 7, 1), QTime(12, 0), QTimeZone::utc())), 9 * 3600);
    // A moved time in Tokyo: 08:00 there is 23:00 UTC the day before.
    scheduler.shiftTo(QDateTime(QDate(2026, 11, 3), QTime(8, 0), scheduler.timeZone()));
    EXPECT_EQ(scheduler.now().toUTC(), QDateTime(QDate(2026, 11, 2), QTime(23, 0), QTimeZone::utc()));
}

TEST_F(SchedulerTest, AHeldClockDeliversEverySecondItMissedInOrder)
{
    ClockControl clock(controls, QStringLiteral("Clock1"), scheduler, dispatch);
    int gaps = 0;
    clock.onClockTime = [&](int h, int m, int s) {
        trace.append(QStringLiteral("%1@%2:%3:%4").arg(now()).arg(h).arg(m).arg(s));
    };
    clock.onClockGap = [&] { ++gaps; };
    // 08:14:55.500: the thread is held for 2.2 s across nothing, then 3.5 s across second 0.
    scheduler.advance(1000);
    // Elapsed 1000 to 3200: seconds 57 and 58, due at 1500 and 2500, both come at 3200.
    scheduler.hold(2200);
    scheduler.advance(100);
    // Elapsed 3300 to 6800: the four seconds due from 3500 to 6500 come at 6800 in order, with no
    // gap, then second 3 on time at 7500.
    scheduler.hold(3500);
    scheduler.advance(1000);
    EXPECT_EQ(trace,
              (QStringList{"500@8:14:56", "3200@8:14:57", "3200@8:14:58", "6800@8:14:59", "6800@8:15:0", "6800@8:15:1",
                           "6800@8:15:2", "7500@8:15:3"}));
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(clock.second(), 3);
}

TEST_F(SchedulerTest, AGapLongerThanTheCatchUpIsOneGapNotABurst)
{
    ClockControl clock(controls, QStringLiteral("Clock1"), scheduler, dispatch);
    int gaps = 0;
    clock.onClockTime = [&](int h, int m, int s) { trace.append(QStringLiteral("%1:%2:%3").arg(h).arg(m).arg(s)); };
    clock.onClockGap = [&] { ++gaps; };
    // A suspend of an hour: one gap, then the clock runs on from where it stands.
    scheduler.hold(3600 * 1000);
    scheduler.advance(1000);
    EXPECT_EQ(gaps, 1);
    EXPECT_EQ(trace, (QStringList{"9:14:56"}));
    // A moved time is no gap at all.
    scheduler.shiftTo(scheduler.now().addDays(2));
    // Two days on by shiftTo: no gap, just the one tick a second brings.
    scheduler.advance(1000);
    EXPECT_EQ(gaps, 1);
    EXPECT_EQ(trace.size(), 2);
}
