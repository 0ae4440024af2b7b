#include "core/ServiceCalendar.h"

namespace calendar {

namespace {

// The law took effect on 1948-07-20; substitute holidays came with its
// amendment of 1973-04-12, citizens' holidays with that of 1985-12-27, and
// from 2007 both took their present form.
const QDate kLawInForce(1948, 7, 20);
const QDate kSubstitutesFrom(1973, 4, 12);
const QDate kCitizensFrom(1985, 12, 27);
constexpr int kPresentRulesFrom = 2007;

constexpr int kVernal = -1;    // day: the vernal equinox
constexpr int kAutumnal = -2;  // day: the autumnal equinox

// A national holiday for the years from..to: on a fixed day of the month,
// on an equinox, or on the nth Monday of the month.
struct Rule {
    int from;
    int to;
    int month;
    int day;     // 0: the nth Monday
    int monday;  // n of the nth Monday
    const char* name;
};

constexpr int kOpen = 9999;

const Rule kRules[] = {
    {1948, kOpen, 1, 1, 0, QT_TRANSLATE_NOOP("TimeTexts", "元日")},
    {1948, 1999, 1, 15, 0, QT_TRANSLATE_NOOP("TimeTexts", "成人の日")},
    {2000, kOpen, 1, 0, 2, QT_TRANSLATE_NOOP("TimeTexts", "成人の日")},
    {1967, kOpen, 2, 11, 0, QT_TRANSLATE_NOOP("TimeTexts", "建国記念の日")},
    {2020, kOpen, 2, 23, 0, QT_TRANSLATE_NOOP("TimeTexts", "天皇誕生日")},
    {1948, kOpen, 3, kVernal, 0, QT_TRANSLATE_NOOP("TimeTexts", "春分の日")},
    {1948, 1988, 4, 29, 0, QT_TRANSLATE_NOOP("TimeTexts", "天皇誕生日")},
    {1989, 2006, 4, 29, 0, QT_TRANSLATE_NOOP("TimeTexts", "みどりの日")},
    {2007, kOpen, 4, 29, 0, QT_TRANSLATE_NOOP("TimeTexts", "昭和の日")},
    {1948, kOpen, 5, 3, 0, QT_TRANSLATE_NOOP("TimeTexts", "憲法記念日")},
    {2007, kOpen, 5, 4, 0, QT_TRANSLATE_NOOP("TimeTexts", "みどりの日")},
    {1948, kOpen, 5, 5, 0, QT_TRANSLATE_NOOP("TimeTexts", "こどもの日")},
    {1996, 2002, 7, 20, 0, QT_TRANSLATE_NOOP("TimeTexts", "海の日")},
    {2003, 2019, 7, 0, 3, QT_TRANSLATE_NOOP("TimeTexts", "海の日")},
    {2022, kOpen, 7, 0, 3, QT_TRANSLATE_NOOP("TimeTexts", "海の日")},
    {2016, 2019, 8, 11, 0, QT_TRANSLATE_NOOP("TimeTexts", "山の日")},
    {2022, kOpen, 8, 11, 0, QT_TRANSLATE_NOOP("TimeTexts", "山の日")},
    {1966, 2002, 9, 15, 0, QT_TRANSLATE_NOOP("TimeTexts", "敬老の日")},
    {2003, kOpen, 9, 0, 3, QT_TRANSLATE_NOOP("TimeTexts", "敬老の日")},
    {1948, kOpen, 9, kAutumnal, 0, QT_TRANSLATE_NOOP("TimeTexts", "秋分の日")},
    {1966, 1999, 10, 10, 0, QT_TRANSLATE_NOOP("TimeTexts", "体育の日")},
    {2000, 2019, 10, 0, 2, QT_TRANSLATE_NOOP("TimeTexts", "体育の日")},
    {2022, kOpen, 10, 0, 2, QT_TRANSLATE_NOOP("TimeTexts", "スポーツの日")},
    {1948, kOpen, 11, 3, 0, QT_TRANSLATE_NOOP("TimeTexts", "文化の日")},
    {1948, kOpen, 11, 23, 0, QT_TRANSLATE_NOOP("TimeTexts", "勤労感謝の日")},
    {1989, 2018, 12, 23, 0, QT_TRANSLATE_NOOP("TimeTexts", "天皇誕生日")},
    // The holidays of 2020 and 2021 moved for the Olympic Games by law.
    {2020, 2020, 7, 23, 0, QT_TRANSLATE_NOOP("TimeTexts", "海の日")},
    {2020, 2020, 7, 24, 0, QT_TRANSLATE_NOOP("TimeTexts", "スポーツの日")},
    {2020, 2020, 8, 10, 0, QT_TRANSLATE_NOOP("TimeTexts", "山の日")},
    {2021, 2021, 7, 22, 0, QT_TRANSLATE_NOOP("TimeTexts", "海の日")},
    {2021, 2021, 7, 23, 0, QT_TRANSLATE_NOOP("TimeTexts", "スポーツの日")},
    {2021, 2021, 8, 8, 0, QT_TRANSLATE_NOOP("TimeTexts", "山の日")},
    // Holidays of one day, each by a law of its own.
    {1959, 1959, 4, 10, 0, QT_TRANSLATE_NOOP("TimeTexts", "結婚の儀")},
    {1989, 1989, 2, 24, 0, QT_TRANSLATE_NOOP("TimeTexts", "大喪の礼")},
    {1990, 1990, 11, 12, 0, QT_TRANSLATE_NOOP("TimeTexts", "即位礼正殿の儀")},
    {1993, 1993, 6, 9, 0, QT_TRANSLATE_NOOP("TimeTexts", "結婚の儀")},
    {2019, 2019, 5, 1, 0, QT_TRANSLATE_NOOP("TimeTexts", "即位の日")},
    {2019, 2019, 10, 22, 0, QT_TRANSLATE_NOOP("TimeTexts", "即位礼正殿の儀")},
};

int nthMonday(int year, int month, int n)
{
    const int first = QDate(year, month, 1).dayOfWeek();  // Monday 1 .. Sunday 7
    return 1 + (8 - first) % 7 + 7 * (n - 1);
}

int ruleDay(const Rule& rule, int year)
{
    if (rule.day == kVernal)
        return vernalEquinoxDay(year);
    if (rule.day == kAutumnal)
        return autumnalEquinoxDay(year);
    if (rule.day == 0)
        return nthMonday(year, rule.month, rule.monday);
    return rule.day;
}

// The holidays the law names (国民の祝日), without the days off they cause.
const char* namedHoliday(const QDate& date)
{
    if (!date.isValid() || date < kLawInForce)
        return nullptr;
    const int year = date.year();
    for (const Rule& rule : kRules) {
        if (rule.month == date.month() && year >= rule.from && year <= rule.to && ruleDay(rule, year) == date.day())
            return rule.name;
    }
    return nullptr;
}

bool isSubstitute(const QDate& date)
{
    if (date < kSubstitutesFrom.addDays(1))
        return false;
    if (date.year() < kPresentRulesFrom) {
        // The Monday after a holiday on a Sunday.
        const QDate sunday = date.addDays(-1);
        return date.dayOfWeek() == 1 && sunday >= kSubstitutesFrom && namedHoliday(sunday);
    }
    // The first day after a holiday on a Sunday that is no holiday itself:
    // a run of holidays behind it that holds a Sunday.
    for (QDate d = date.addDays(-1); namedHoliday(d); d = d.addDays(-1)) {
        if (d.dayOfWeek() == 7)
            return true;
    }
    return false;
}

bool isCitizensHoliday(const QDate& date)
{
    if (date < kCitizensFrom || !namedHoliday(date.addDays(-1)) || !namedHoliday(date.addDays(1)))
        return false;
    // Before 2007 a Sunday between two holidays stayed a Sunday.
    return date.year() >= kPresentRulesFrom || date.dayOfWeek() != 7;
}

// The equinox formula: the day in the month for the years 1900-2099, 0
// outside them. The integer parts go towards zero, as the formula wants.
int equinoxDay(int year, double at1980Early, double at1980Late)
{
    if (year < 1900 || year > 2099)
        return 0;
    const int y = year - 1980;
    if (year <= 1979)
        return int(at1980Early + 0.242194 * y - (year - 1983) / 4);
    return int(at1980Late + 0.242194 * y - y / 4);
}

}  // namespace

int vernalEquinoxDay(int year)
{
    return equinoxDay(year, 20.8357, 20.8431);
}

int autumnalEquinoxDay(int year)
{
    return equinoxDay(year, 23.2588, 23.2488);
}

QString holidayName(const QDate& date)
{
    if (const char* name = namedHoliday(date))
        return QString::fromUtf8(name);
    if (!date.isValid() || date < kLawInForce)
        return {};
    if (isSubstitute(date))
        return QStringLiteral(QT_TRANSLATE_NOOP("TimeTexts", "振替休日"));
    if (isCitizensHoliday(date))
        return QStringLiteral(QT_TRANSLATE_NOOP("TimeTexts", "国民の休日"));
    return {};
}

DayType dayType(const QDate& serviceDate)
{
    if (serviceDate.dayOfWeek() >= 6)
        return DayType::Holiday;
    // The operators run the Saturday/holiday timetable over the new year.
    const int month = serviceDate.month();
    const int day = serviceDate.day();
    if ((month == 12 && day >= 30) || (month == 1 && day <= 3))
        return DayType::Holiday;
    return isNationalHoliday(serviceDate) ? DayType::Holiday : DayType::Weekday;
}

QDate serviceDate(const QDateTime& localTime)
{
    const QDate date = localTime.date();
    return localTime.time().hour() < kServiceDayStartHour ? date.addDays(-1) : date;
}

}  // namespace calendar
