/*
 * Derives the program's time from the subclass's clock plus the user's shift, read in a zone that
 * is looked up when first needed; the zone's UTC offset is cached for the minute it was read in.
 * Changing the shift or the zone calls timeMoved, and a zone change also clears both caches so the
 * next read looks them up again.
 */
#include "core/Scheduler.h"

namespace {

constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kDay = 24 * 60 * kMinute;

qint64 floorDiv(qint64 a, qint64 b)
{
    // Rounds towards negative infinity so that instants before the epoch fall on the right day: -1
    // ms over one day gives -1, not 0.
    return a / b - (a % b < 0 ? 1 : 0);
}

}  // namespace

QTimeZone tokyoTimeZone()
{
    static const QTimeZone zone = [] {
        QTimeZone tokyo(QByteArrayLiteral("Asia/Tokyo"));
        return tokyo.isValid() ? tokyo : QTimeZone(9 * 3600);
    }();
    return zone;
}

const QTimeZone& Scheduler::timeZone() const
{
    if (!m_timeZone.isValid())
        m_timeZone = m_clockZone == ClockZone::Tokyo ? tokyoTimeZone() : localZone();
    return m_timeZone;
}

qint64 Scheduler::offsetAt(qint64 t) const
{
    const qint64 minute = floorDiv(t, kMinute);
    if (minute != m_offsetMinute) {
        m_offset = qint64(timeZone().offsetFromUtc(QDateTime::fromMSecsSinceEpoch(t, QTimeZone::utc()))) * 1000;
        m_offsetMinute = minute;
    }
    return m_offset;
}

QDateTime Scheduler::now() const
{
    return QDateTime::fromMSecsSinceEpoch(clockMsecsSinceEpoch() + m_shift, timeZone());
}

qint64 Scheduler::msecsSinceMidnight() const
{
    const qint64 t = clockMsecsSinceEpoch() + m_shift;
    const qint64 local = t + offsetAt(t);
    return local - floorDiv(local, kDay) * kDay;
}

qint64 Scheduler::localSecond() const
{
    const qint64 t = clockMsecsSinceEpoch() + m_shift;
    return floorDiv(t + offsetAt(t), 1000);
}

void Scheduler::setShift(qint64 ms)
{
    m_shift = ms;
    timeMoved();
}

void Scheduler::shiftTo(const QDateTime& target)
{
    setShift(target.toMSecsSinceEpoch() - clockMsecsSinceEpoch());
}

void Scheduler::setClockZone(ClockZone zone)
{
    m_clockZone = zone;
    m_timeZone = QTimeZone();
    m_offsetMinute = std::numeric_limits<qint64>::min();
    timeMoved();
}
