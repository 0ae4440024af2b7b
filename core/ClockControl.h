#pragma once
// The analog clock component: it holds the local time it decoded at its
// last tick and raises its clock event once a second with hour, minute and
// second while its automatic update is on; seconds it missed (its thread
// held) are raised late, in order. Its colour is the face's.

#include "core/Control.h"

#include <functional>
#include <limits>

class EventDispatch;
class Scheduler;

class ClockControl : public Control {
public:
    ClockControl(ControlSet& set, QString name, Scheduler& scheduler, EventDispatch& dispatch);
    ~ClockControl() override;

    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }

    bool automaticUpdate() const { return m_automatic; }
    void setAutomaticUpdate(bool on);

    std::function<void(int hour, int minute, int second)> onClockTime;
    // Stands in for the seconds of a gap too long to catch up.
    std::function<void()> onClockGap;

    // Seconds of the program's time caught up after a stall; a longer gap
    // (a suspend, the computer's clock set) goes to onClockGap instead.
    static constexpr qint64 kLongestCatchUpSeconds = 5 * 60;

    // Called by the scheduler once a second. Delivers every second of the
    // program's time since the last one delivered, in order: a thread held
    // across second 0 must not lose that minute's trains and boards.
    void tick();
    // Reads the time anew after it jumped, without a clock event: the next
    // tick comes at the next whole second.
    void resync();
    // The time was moved on purpose: the seconds jumped over are not missed.
    void timeJumped();

private:
    void readTime();
    void show(qint64 second);

    static constexpr qint64 kNoSecond = std::numeric_limits<qint64>::min();

    Scheduler& m_scheduler;
    EventDispatch& m_dispatch;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    qint64 m_lastSecond = kNoSecond;  // the program time's second last read or delivered
    bool m_automatic = true;
};
