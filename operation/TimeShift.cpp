// The time dialog (時刻を指定…): the user moves the program's time to a date
// and time of day or back to the real clock, and chooses whose clock it
// keeps, the computer's or Tokyo's. Both are the one shift and the one zone
// of the scheduler: the clock, the boards, the trains, the sounds and the
// announcements follow them as they follow the real time. The shift lasts
// for the run; the zone is kept in the settings.

#include "forms/MainForm1.h"

#include "core/Failure.h"
#include "core/Scheduler.h"

bool TMainForm1::parseStartTime(const QString& text, QDate& date, QTime& time)
{
    const QString trimmed = text.trimmed();
    const qsizetype space = trimmed.indexOf(u' ');
    const QString dayPart = space < 0 ? QString() : trimmed.left(space);
    const QString timePart = space < 0 ? trimmed : trimmed.mid(space + 1).trimmed();
    QDate day;
    if (space >= 0) {
        day = QDate::fromString(dayPart, QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid())
            return false;
    }
    QTime at = QTime::fromString(timePart, QStringLiteral("HH:mm:ss"));
    if (!at.isValid())
        at = QTime::fromString(timePart, QStringLiteral("HH:mm"));
    if (!at.isValid())
        return false;
    date = day;
    time = at;
    return true;
}

void TMainForm1::S07Click()
{
    m_host.dialogs().showModal(kTimeDialog);
}

void TMainForm1::setProgramTime(const QDate& date, const QTime& time, ClockZone zone)
{
    if (!date.isValid() || !time.isValid())
        throw ConversionError(QStringLiteral("'%1 %2' is not a valid date and time.")
                                  .arg(date.toString(Qt::ISODate), time.toString(Qt::ISODate)));
    Scheduler& scheduler = m_host.scheduler();
    scheduler.setClockZone(zone);
    scheduler.shiftTo(QDateTime(date, time, scheduler.timeZone()));
    timeMoved();
}

void TMainForm1::backToRealClock(ClockZone zone)
{
    Scheduler& scheduler = m_host.scheduler();
    scheduler.setClockZone(zone);
    scheduler.setShift(0);
    timeMoved();
}

void TMainForm1::timeMoved()
{
    Clock1.resync();
    showProgramTime();
    // The station is loaded again at the new time, on the day's timetable
    // (or on the one in use when that cannot be opened: a move of the time
    // tries it again).
    m_timetableFailed = {};
    followServiceDay();
    Button0Click(nullptr);
}
