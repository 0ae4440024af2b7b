#pragma once
// The one door through which time enters the core. The clock component and
// every periodic timer are driven by a Scheduler: the real one paces them by
// the wall clock, the virtual one runs them in simulated time for tests and
// the probe. Handlers cannot tell which one drives them.
//
// The program's date and time are the scheduler's clock read in one time
// zone (the computer's own or Tokyo's) and moved by one shift the user sets:
// the clock tick and everything that reads the time follow both, while the
// timers keep their own pace.

#include <QDateTime>
#include <QTimeZone>
#include <QtGlobal>

#include <limits>

class ClockControl;
class TimerControl;

// Whose clock the program keeps.
enum class ClockZone { Local, Tokyo };

class Scheduler {
public:
    virtual ~Scheduler() = default;

    // The program's date and time, in its zone.
    QDateTime now() const;
    // The program's time of day, milliseconds since midnight.
    qint64 msecsSinceMidnight() const;
    // The program's local date and time as whole seconds counted from
    // 1970-01-01 00:00 local: consecutive seconds differ by one across days.
    qint64 localSecond() const;

    // The shift: how far the program's time stands from its clock, in ms.
    qint64 shift() const { return m_shift; }
    bool shifted() const { return m_shift != 0; }
    void setShift(qint64 ms);
    // Shifts so that the program's time reads target now.
    void shiftTo(const QDateTime& target);

    ClockZone clockZone() const { return m_clockZone; }
    void setClockZone(ClockZone zone);
    const QTimeZone& timeZone() const;

    // A timer was enabled or disabled, or its interval changed (which restarts
    // its period: the next tick comes one interval after the change).
    virtual void timerChanged(TimerControl& timer) = 0;
    virtual void timerDestroyed(TimerControl& timer) = 0;

    // The clock component's automatic update was switched on or off.
    virtual void clockChanged(ClockControl& clock) = 0;
    virtual void clockDestroyed(ClockControl& clock) = 0;

protected:
    // The underlying clock, milliseconds since the epoch.
    virtual qint64 clockMsecsSinceEpoch() const = 0;
    // The zone the scheduler calls local.
    virtual QTimeZone localZone() const = 0;
    // The program's time jumped (shift or zone): the clock ticks realign to
    // its whole seconds.
    virtual void timeMoved() = 0;

private:
    // The zone's offset from UTC at the instant t, in ms; kept for the
    // minute it was looked up in, so that reading the time stays cheap.
    qint64 offsetAt(qint64 t) const;

    qint64 m_shift = 0;
    ClockZone m_clockZone = ClockZone::Local;
    mutable QTimeZone m_timeZone;  // looked up when first read
    mutable qint64 m_offsetMinute = std::numeric_limits<qint64>::min();
    mutable qint64 m_offset = 0;
};

// Asia/Tokyo from the system's zone database; Japan has kept UTC+9 without
// summer time since 1951, so a fixed offset stands in when the database is
// not installed.
QTimeZone tokyoTimeZone();
