#include "hosts/recording/VirtualScheduler.h"

#include "core/ClockControl.h"
#include "core/TimerControl.h"

VirtualScheduler::VirtualScheduler(qint64 startMsecsSinceMidnight)
    : m_start(QDateTime(kUndatedDay, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch() + startMsecsSinceMidnight)
{
}

VirtualScheduler::VirtualScheduler(const QDateTime& start) : m_start(start.toMSecsSinceEpoch())
{
}

void VirtualScheduler::armTimer(TimerControl& timer, qint64 due)
{
    const quint64 generation = ++m_timerGeneration[&timer];
    m_queue.emplace(Key{due, ++m_sequence}, Event{&timer, nullptr, generation});
}

void VirtualScheduler::timerChanged(TimerControl& timer)
{
    if (&timer == m_firing)
        m_firingRearmed = true;
    if (timer.enabled()) {
        armTimer(timer, m_now + qMax(1, timer.interval()));
    } else {
        ++m_timerGeneration[&timer];  // drops what was armed
    }
}

void VirtualScheduler::timerDestroyed(TimerControl& timer)
{
    m_timerGeneration.remove(&timer);
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->second.timer == &timer)
            it = m_queue.erase(it);
        else
            ++it;
    }
}

void VirtualScheduler::armClock(ClockControl& clock)
{
    const quint64 generation = ++m_clockGeneration[&clock];
    if (!clock.automaticUpdate())
        return;
    // Ticks fall on whole seconds of the program's time (zones differ by
    // whole seconds, so the shifted clock's seconds are UTC's).
    const qint64 shown = m_start + m_now + shift();
    const qint64 nextSecond = (shown / 1000 + 1) * 1000;
    m_queue.emplace(Key{nextSecond - shift() - m_start, ++m_sequence}, Event{nullptr, &clock, generation});
}

void VirtualScheduler::timeMoved()
{
    // The next tick comes at the next whole second of the moved time.
    const QList<ClockControl*> clocks = m_clockGeneration.keys();
    for (ClockControl* clock : clocks) {
        clock->timeJumped();
        armClock(*clock);
    }
}

void VirtualScheduler::clockChanged(ClockControl& clock)
{
    armClock(clock);
}

void VirtualScheduler::clockDestroyed(ClockControl& clock)
{
    m_clockGeneration.remove(&clock);
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->second.clock == &clock)
            it = m_queue.erase(it);
        else
            ++it;
    }
}

void VirtualScheduler::advance(qint64 ms)
{
    runUntil(m_now + ms);
}

void VirtualScheduler::hold(qint64 ms)
{
    // Everything that fell due while the thread was held runs once, late,
    // at its end, in the order it was due.
    m_now += ms;
    std::map<Key, Event> late;
    for (auto it = m_queue.begin(); it != m_queue.end() && it->first.first < m_now;) {
        late.emplace(Key{m_now, it->first.second}, it->second);
        it = m_queue.erase(it);
    }
    m_queue.merge(late);
}

void VirtualScheduler::runUntil(qint64 t)
{
    while (!m_queue.empty()) {
        auto it = m_queue.begin();
        if (it->first.first > t)
            break;
        const qint64 due = it->first.first;
        const Event event = it->second;
        m_queue.erase(it);
        if (event.timer) {
            if (m_timerGeneration.value(event.timer) != event.generation)
                continue;
            m_now = due;
            TimerControl* timer = event.timer;
            m_firing = timer;
            m_firingRearmed = false;
            timer->fire();
            m_firing = nullptr;
            // A handler that changed its own timer has re-armed it already;
            // otherwise the next tick keeps the deadline of this one.
            if (!m_firingRearmed && m_timerGeneration.contains(timer) && timer->enabled())
                armTimer(*timer, due + qMax(1, timer->interval()));
        } else if (event.clock) {
            if (m_clockGeneration.value(event.clock) != event.generation)
                continue;
            m_now = due;
            ClockControl* clock = event.clock;
            armClock(*clock);
            clock->tick();
        }
    }
    if (t > m_now)
        m_now = t;
}
