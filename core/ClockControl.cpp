/*
 * A clock control that takes local seconds from the Scheduler and splits them into hour, minute
 * and second. On each scheduler tick it raises one clock event per second since the last one it
 * delivered, through EventDispatch, and it reports a gap too long to catch up as a single gap
 * event. The scheduler is told when the clock is built, when its automatic mode changes and when
 * it is destroyed.
 */
#include "core/ClockControl.h"

#include "core/EventDispatch.h"
#include "core/Scheduler.h"

ClockControl::ClockControl(ControlSet& set, QString name, Scheduler& scheduler, EventDispatch& dispatch)
    : Control(set, std::move(name), ControlKind::Clock,
              Properties(Property::Visible) | kGeometry | Property::Enabled | Property::Color)
    , m_scheduler(scheduler)
    , m_dispatch(dispatch)
{
    readTime();
    m_scheduler.clockChanged(*this);
}

void ClockControl::show(qint64 second)
{
    // The double modulo keeps the second of the day in 0..86399 even for negative input: -1
    // becomes 86399, that is 23:59:59.
    const qint64 ofDay = (second % 86400 + 86400) % 86400;
    m_hour = int(ofDay / 3600);
    // For 3725 this gives hour 1, minute 2, second 5.
    m_minute = int(ofDay / 60 % 60);
    m_second = int(ofDay % 60);
}

void ClockControl::readTime()
{
    m_lastSecond = m_scheduler.localSecond();
    show(m_lastSecond);
}

void ClockControl::timeJumped()
{
    m_lastSecond = m_scheduler.localSecond();
}

void ClockControl::resync()
{
    readTime();
    changed();
}

ClockControl::~ClockControl()
{
    m_scheduler.clockDestroyed(*this);
}

void ClockControl::setAutomaticUpdate(bool on)
{
    if (on == m_automatic)
        return;
    m_automatic = on;
    // A clock switched off on purpose does not catch up the time it stood.
    m_lastSecond = kNoSecond;
    m_scheduler.clockChanged(*this);
}

void ClockControl::tick()
{
    if (!m_automatic)
        return;
    const qint64 now = m_scheduler.localSecond();
    qint64 from = now;
    // After construction or a change of automatic mode there is no earlier second to catch up
    // from, so only now is delivered.
    if (m_lastSecond != kNoSecond) {
        const qint64 gap = now - m_lastSecond;
        if (gap == 0)
            return;  // this second was delivered already
        // A gap of 301 seconds in either direction only shows the new time and raises the gap
        // event once.
        if (gap > kLongestCatchUpSeconds || gap < -kLongestCatchUpSeconds) {
            m_lastSecond = now;
            show(now);
            changed();
            if (onClockGap)
                m_dispatch.deliver([&] { onClockGap(); }, name());
            return;
        }
        // With the last second at 100 and now at 103, seconds 101, 102 and 103 are delivered; a
        // small backward step delivers now alone.
        if (gap > 1)
            from = m_lastSecond + 1;
    }
    for (qint64 second = from; second <= now; ++second) {
        m_lastSecond = second;
        show(second);
        changed();
        if (onClockTime) {
            // Copies keep the arguments at this second's values even if the handler changes the
            // clock.
            const int hour = m_hour;
            const int minute = m_minute;
            const int sec = m_second;
            m_dispatch.deliver([&] { onClockTime(hour, minute, sec); }, name());
        }
        // A handler that moved the time or stopped the clock ends the catch-up.
        if (!m_automatic || m_lastSecond != second)
            return;
    }
}
