#include "data/Timetable.h"

#include "core/Conversion.h"
#include "data/CommaText.h"
#include "data/ShiftJisText.h"

#include <QHash>

namespace {

// Legend entry "浅:浅草": code in positions 1-2, text from position 4 on.
QString legendCode(const QString& entry)
{
    return sjis::substring(entry, 1, 2);
}

QString legendText(const QString& entry)
{
    return sjis::substring(entry, 4, sjis::length(entry));
}

QString minuteOf(const QString& item)
{
    return sjis::substring(item, sjis::length(item) - 1, 2);
}

int hourOf(const QString& hourPrefix)
{
    return strToIntAt(hourPrefix, 1, 2);
}

int minuteValue(const QString& item)
{
    return strToIntAt(item, sjis::length(item) - 1, 2);
}

// "HH:MM" of minute m of hour h, carried into the neighbouring hour of a
// 24-hour day when m lies outside 0..59.
QString clockTime(int h, int m)
{
    const int total = ((h * 60 + m) % 1440 + 1440) % 1440;
    return timeText(total / 60, total % 60);
}

// Calls f(hour prefix, item) for every departure item of the hour lines of a
// timetable field (line 2 on; the legend and the free line are not read).
template <typename F>
void forEachDeparture(QStringView field, F&& f)
{
    qsizetype left = kMostTimetableItems;
    qsizetype number = 0;
    forEachLine(field, [&](QStringView line) {
        if (number++ < 2)
            return true;
        const QStringList items = splitCommaText(line, left + 1);
        for (qsizetype i = 1; i < items.size(); ++i) {
            if (left-- == 0)
                return false;
            f(items[0], items[i]);
        }
        return left > 0;
    });
}

QString firstLine(QStringView text)
{
    QString first;
    forEachLine(text, [&](QStringView line) {
        first = line.toString();
        return false;
    });
    return first;
}

}  // namespace

QStringList deriveWorkingTimetable(const QString& field, QString& lineText)
{
    QStringList result;
    // Of the legend entries of an item's code the last one names it (each
    // one met rewrites the line); a second code adds every entry of its own.
    // Both are looked up once per code, so a long legend costs its length
    // once, not once per departure.
    QHash<QString, QString> lastText;
    QHash<QString, QStringList> textsOf;
    for (const QString& entry : splitCommaText(firstLine(field), kMostLegendEntries)) {
        const QString code = legendCode(entry);
        const QString text = legendText(entry);
        lastText.insert(code, text);
        textsOf[code].append(text);
    }
    // A second code's texts, joined when an item first asks for them: most
    // codes are never a second one.
    QHash<QString, QString> allTexts;
    auto allTextsOf = [&](const QString& code) {
        auto joined = allTexts.constFind(code);
        if (joined == allTexts.cend()) {
            const QStringList texts = textsOf.value(code);
            joined = allTexts.insert(code, texts.isEmpty() ? QString() : u' ' + texts.join(u' '));
        }
        return *joined;
    };

    forEachDeparture(field, [&](const QString& hour, const QString& item) {
        const auto entry = lastText.constFind(sjis::substring(item, 1, 2));
        if (entry != lastText.cend()) {
            const QString minute = minuteOf(item);
            if (minute != u"00") {
                const int mm = minuteValue(item);
                lineText = hour + format2(mm - 1) + u'-' + hour + format2(mm);
            } else if (hour != u"00:") {
                lineText = format2(hourOf(hour) - 1) + QStringLiteral(":59-") + hour + QStringLiteral("00");
            } else {
                lineText = QStringLiteral("23:59-00:00");
            }
            lineText += u' ' + *entry;
            if (sjis::length(item) == 6)
                lineText += allTextsOf(sjis::substring(item, 3, 2));
        }
        result.append(lineText);
    });
    return result;
}

QStringList derivePassingList(const QString& field)
{
    QStringList result;
    forEachLine(field, [&](QStringView line) {
        const QStringList items = splitCommaText(line, kMostTimetableItems - result.size() + 1);
        for (qsizetype i = 1; i < items.size(); ++i) {
            if (result.size() == kMostTimetableItems)
                return false;
            result.append(items[0] + format2(strToInt(items[i])));
        }
        return true;
    });
    return result;
}

QStringList scanTerminalArrivals(const QString& field, const QString& terminalCode)
{
    QStringList result;
    forEachDeparture(field, [&](const QString& hour, const QString& item) {
        if (sjis::substring(item, sjis::length(item) - 3, 2) != terminalCode)
            return;
        // The train arrives the minute after it left the neighbour and
        // leaves the minute after that; past the hour the window runs on
        // into the next one.
        const int mm = minuteValue(item);
        if (mm + 2 < 60)
            result.append(hour + format2(mm + 1) + u'-' + hour + format2(mm + 2));
        else
            result.append(clockTime(hourOf(hour), mm + 1) + u'-' + clockTime(hourOf(hour), mm + 2));
    });
    return result;
}

int clockMinuteAt(QStringView line, int start)
{
    const QString text = sjis::substring(line, start, 5);
    if (text.size() != 5 || text[2] != u':')
        return -1;
    for (int i : {0, 1, 3, 4}) {
        if (text[i] < u'0' || text[i] > u'9')
            return -1;
    }
    const int hour = text.mid(0, 2).toInt();
    const int minute = text.mid(3, 2).toInt();
    if (hour > 23 || minute > 59)
        return -1;
    return hour * 60 + minute;
}

bool standsAt(QStringView line, int now)
{
    constexpr int kDay = 1440;
    const int arrival = clockMinuteAt(line, 1);
    const int departure = clockMinuteAt(line, 7);
    if (arrival < 0 || departure < 0 || now < 0 || now >= kDay)
        return false;
    const int since = ((now - arrival) % kDay + kDay) % kDay;
    const int dwell = ((departure - arrival) % kDay + kDay) % kDay;
    return since < dwell && dwell <= kDay / 2;
}
