// The day's timetable. The program's date and time are the clock's; the
// trains after midnight belong to the day before, so the service day runs
// from 03:00 to 03:00, and the day type of the service day chooses the
// station database: the weekday one or the Saturday/holiday one. At 03:00,
// in the night gap, when the day type changes, the program opens the other
// database and loads its station again from it.

#include "forms/MainForm1.h"

#include "core/Failure.h"
#include "core/Scheduler.h"
#include "data/DataForm1.h"
#include "data/ShiftJisText.h"
#include "forms/ProductInfo.h"

#include <QDir>

QDateTime TMainForm1::programTime() const
{
    return m_host.scheduler().now();
}

QDate TMainForm1::serviceDate() const
{
    return calendar::serviceDate(programTime());
}

calendar::DayType TMainForm1::serviceDayType() const
{
    return calendar::dayType(serviceDate());
}

ClockZone TMainForm1::storedClockZone(const SettingsLocation& settings)
{
    IniFile ini(settings);
    return ini.readBool(kSettingsSection, kTokyoTimeKey, false) ? ClockZone::Tokyo : ClockZone::Local;
}

void TMainForm1::startClock()
{
    Scheduler& scheduler = m_host.scheduler();
    const ClockZone zone = storedClockZone(settings);
    if (zone != scheduler.clockZone()) {
        scheduler.setClockZone(zone);
        Clock1.resync();
    }
    if (requestedStartTime.isValid()) {
        const QDate date = requestedStartDate.isValid() ? requestedStartDate : programTime().date();
        scheduler.shiftTo(QDateTime(date, requestedStartTime, scheduler.timeZone()));
        Clock1.resync();
    }
    showProgramTime();
    followServiceDay();
}

void TMainForm1::useTimetable(calendar::DayType day)
{
    if (day == timetableDay)
        return;
    try {
        data().useDatabase(QDir(programFolder).filePath(TDataForm1::databaseFileName(day)));
    } catch (const DatabaseError& e) {
        // Not tried again at every minute; a move of the time tries again.
        m_timetableFailed[int(day)] = true;
        throw DatabaseError(e.message()
                            + QStringLiteral(" The %1 timetable stays in use.")
                                  .arg(timetableDay == calendar::DayType::Weekday
                                           ? QStringLiteral("weekday")
                                           : QStringLiteral("Saturday/holiday")));
    }
    timetableDay = day;
}

bool TMainForm1::followServiceDay()
{
    if (!followsCalendar)
        return false;
    const calendar::DayType day = serviceDayType();
    if (day == timetableDay || m_timetableFailed[int(day)])
        return false;
    try {
        useTimetable(day);
    } catch (const DatabaseError& e) {
        // Told once; the station stays as it is, on the timetable in use.
        m_host.dispatch().errors().reportError(e.message());
        return false;
    }
    return true;
}

void TMainForm1::showProgramTime()
{
    const Scheduler& scheduler = m_host.scheduler();
    Clock1.setColor(scheduler.shifted() ? kShiftedClockFace : kClockFace);
    controls.setCaption(
        timetext::windowTitle(product::kTitle, programTime(), scheduler.shifted(), scheduler.clockZone()));
    // The boards' clocks show the time at once, not at the next minute.
    Info05_2.setCaption(timeText(Clock1.hour(), Clock1.minute()));
    Info06_2.setCaption(Info05_2.caption());
    Info07_2.setCaption(Info05_2.caption());
    Info08_2.setCaption(Info05_2.caption());
}
