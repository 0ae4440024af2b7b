#pragma once
// The texts of the program's time: the menu item and the dialog that set it,
// the window title while it is moved or read in Tokyo, and the names of the
// service day. The one place they are written; each is marked for the
// translation tools under the context "TimeTexts".

#include "core/Scheduler.h"
#include "core/ServiceCalendar.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace timetext {

inline constexpr const char* kMenuItem = QT_TRANSLATE_NOOP("TimeTexts", "時刻を指定…");

// The dialog.
inline constexpr const char* kDialogTitle = QT_TRANSLATE_NOOP("TimeTexts", "時刻を指定");
inline constexpr const char* kDate = QT_TRANSLATE_NOOP("TimeTexts", "日付");
inline constexpr const char* kTime = QT_TRANSLATE_NOOP("TimeTexts", "時刻");
inline constexpr const char* kClock = QT_TRANSLATE_NOOP("TimeTexts", "時計");
inline constexpr const char* kLocalClock = QT_TRANSLATE_NOOP("TimeTexts", "このコンピューターの時刻");
inline constexpr const char* kTokyoClock = QT_TRANSLATE_NOOP("TimeTexts", "東京の時刻 (日本時間)");
inline constexpr const char* kApply = QT_TRANSLATE_NOOP("TimeTexts", "この時刻にする");
inline constexpr const char* kRealClock = QT_TRANSLATE_NOOP("TimeTexts", "現在時刻に戻す");
inline constexpr const char* kCancel = QT_TRANSLATE_NOOP("TimeTexts", "キャンセル");
inline constexpr const char* kDateFormat = QT_TRANSLATE_NOOP("TimeTexts", "yyyy年M月d日");
inline constexpr const char* kTimeFormat = QT_TRANSLATE_NOOP("TimeTexts", "HH:mm:ss");

// The service day: "%1" the date, "%2" the holiday's name or nothing, "%3" the timetable.
inline constexpr const char* kServiceDay = QT_TRANSLATE_NOOP("TimeTexts", "%1%2 の運行: %3");
inline constexpr const char* kWeekdayTimetable = QT_TRANSLATE_NOOP("TimeTexts", "平日ダイヤ");
inline constexpr const char* kHolidayTimetable = QT_TRANSLATE_NOOP("TimeTexts", "土休日ダイヤ");
inline constexpr const char* kNightNote = QT_TRANSLATE_NOOP("TimeTexts", "3時までの列車は前日の運行に含まれます");
inline constexpr const char* kDayNames[] = {QT_TRANSLATE_NOOP("TimeTexts", "月"), QT_TRANSLATE_NOOP("TimeTexts", "火"),
                                            QT_TRANSLATE_NOOP("TimeTexts", "水"), QT_TRANSLATE_NOOP("TimeTexts", "木"),
                                            QT_TRANSLATE_NOOP("TimeTexts", "金"), QT_TRANSLATE_NOOP("TimeTexts", "土"),
                                            QT_TRANSLATE_NOOP("TimeTexts", "日")};

// The main window's title: "%1" the program's title, "%2" the date and
// time; the program's title last, after " — ", as the windows' titles end.
inline constexpr const char* kTitleShifted = QT_TRANSLATE_NOOP("TimeTexts", "指定時刻 %2 — %1");
inline constexpr const char* kTitleTokyo = QT_TRANSLATE_NOOP("TimeTexts", "東京 %2 — %1");
inline constexpr const char* kTitleShiftedTokyo = QT_TRANSLATE_NOOP("TimeTexts", "指定時刻 (東京) %2 — %1");
inline constexpr const char* kTitleDateTimeFormat = QT_TRANSLATE_NOOP("TimeTexts", "yyyy/MM/dd(%1) HH:mm");

inline QString text(const char* source)
{
    return QCoreApplication::translate("TimeTexts", source);
}

// "2026年11月7日(土)"
QString dateText(const QDate& date);
// "2026年11月3日(火) 文化の日 の運行: 土休日ダイヤ": the service day of a
// date and time of day, and the timetable it runs.
QString serviceDayText(const QDate& date, const QTime& time);
QString timetableName(calendar::DayType day);
// The main window's title for the program's time; the title alone while
// the time is the computer's own.
QString windowTitle(const QString& title, const QDateTime& programTime, bool shifted, ClockZone zone);

}  // namespace timetext
