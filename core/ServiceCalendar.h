#pragma once
// The service calendar, offline: Japan's national holidays by the rules of
// the holiday law, and which of the two timetables a service day runs.
// Saturdays, Sundays, national holidays and the new-year days (12-30 to
// 01-03) run the Saturday/holiday timetable, all other days the weekday
// one. A service day runs from 03:00 to 03:00: the trains after midnight
// belong to the day before, and the night gap is where the day changes.
// Pure functions of the date; nothing here reads a clock.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace calendar {

enum class DayType { Weekday, Holiday };

// The hour at which one service day ends and the next begins.
inline constexpr int kServiceDayStartHour = 3;

// The name of the national holiday on date ("元日", "振替休日", "国民の休日"
// ...), empty on any other day. Dates before the law (1948-07-20) have none.
// The names are the Japanese ones, marked for the translation tools under
// the context "TimeTexts": a window translates them where it shows them.
QString holidayName(const QDate& date);
inline bool isNationalHoliday(const QDate& date)
{
    return !holidayName(date).isEmpty();
}

// The day of the vernal and the autumnal equinox in March and September of
// year, by the astronomical formula (valid 1900-2099).
int vernalEquinoxDay(int year);
int autumnalEquinoxDay(int year);

// The timetable a service day runs.
DayType dayType(const QDate& serviceDate);

// The service day a moment belongs to: before 03:00 the day before.
QDate serviceDate(const QDateTime& localTime);
inline DayType dayTypeAt(const QDateTime& localTime)
{
    return dayType(serviceDate(localTime));
}

}  // namespace calendar
