/*
 * Builds the program's time texts from the translatable forms in TimeTexts.h. Each format and name
 * passes through text() before use, so a translation also decides the layout. The service-day text
 * and the window title reuse dateText and dayName.
 */
#include "forms/TimeTexts.h"

#include <QDateTime>

namespace timetext {

namespace {

QString dayName(const QDate& date)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, the order of kDayNames, so index 0 is
    // Monday.
    return text(kDayNames[date.dayOfWeek() - 1]);
}

}  // namespace

QString dateText(const QDate& date)
{
    return date.toString(text(kDateFormat)) + u'(' + dayName(date) + u')';
}

QString timetableName(calendar::DayType day)
{
    return text(day == calendar::DayType::Holiday ? kHolidayTimetable : kWeekdayTimetable);
}

QString serviceDayText(const QDate& date, const QTime& time)
{
    // The holiday and the timetable are looked up for the service date computed from date and time
    // together, not for date alone.
    const QDate serviceDate = calendar::serviceDate(QDateTime(date, time));
    const QString holiday = calendar::holidayName(serviceDate);
    // An empty holiday name leaves %2 empty. Otherwise a space goes before the name, and the name
    // is looked up again for translation under TimeTexts.
    return text(kServiceDay)
        .arg(dateText(serviceDate), holiday.isEmpty() ? QString() : u' ' + text(holiday.toUtf8().constData()),
             timetableName(calendar::dayType(serviceDate)));
}

QString windowTitle(const QString& title, const QDateTime& programTime, bool shifted, ClockZone zone)
{
    if (!shifted && zone == ClockZone::Local)
        return title;
    // Reaching here unshifted means the zone is Tokyo, so the choice is kTitleTokyo. When shifted,
    // it is kTitleShiftedTokyo or kTitleShifted by zone.
    const char* form = !shifted ? kTitleTokyo : zone == ClockZone::Tokyo ? kTitleShiftedTokyo : kTitleShifted;
    // The day name fills %1 of the format before toString reads it, giving e.g. "yyyy/MM/dd(土)
    // HH:mm".
    const QString when = programTime.toString(text(kTitleDateTimeFormat).arg(dayName(programTime.date())));
    return text(form).arg(title, when);
}

}  // namespace timetext
