/*
 * Builds the expected timetables of a station table read from a SQLite file, with one
 * StationTimetable per row and an index of the first row for each line and station pair. load
 * copies every row into a hash of upper-cased column names. It groups row indices by ROSEN_J so
 * each row knows its neighbours on the same line. Each row's four slots are then parsed from
 * ZIKOKU and P_ZIKOKU, and rows with END also get terminal windows from a neighbour's field.
 * Anything unreadable goes into problems instead of failing the load.
 */
#include "soak/Timetables.h"

#include "data/ShiftJisText.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace soak {

namespace {

// Pads the absolute value to two digits and keeps the sign, so 7 gives "07" and -1 gives "-01".
QString two(int n)
{
    return n < 0 ? QStringLiteral("-%1").arg(-n, 2, 10, QLatin1Char('0'))
                 : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A trailing CR is stripped so CRLF fields split like LF ones, and one empty last line from a
// closing newline is dropped: "a\r\nb\r\n" gives ["a","b"], and an empty field gives no lines.
QStringList fieldLines(const QString& field)
{
    QStringList lines = field.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The items of a line: commas between, blanks and control characters around them.
QStringList items(const QString& line)
{
    // Characters up to code 32 are trimmed. Only the last empty item is dropped, so "a,,b," gives
    // ["a","","b"].
    QStringList out;
    for (const QString& item : line.split(u',')) {
        qsizetype from = 0;
        qsizetype to = item.size();
        while (from < to && item[from].unicode() <= 32)
            ++from;
        while (to > from && item[to - 1].unicode() <= 32)
            --to;
        out.append(item.mid(from, to - from));
    }
    if (!out.isEmpty() && out.back().isEmpty())
        out.removeLast();
    return out;
}

using Row = QHash<QString, QString>;

void readWorking(const Row& row, int slot, SlotTimetable& t, StationTimetable& s)
{
    const QStringList lines = fieldLines(row.value(QStringLiteral("ZIKOKU%1").arg(slot)));
    if (lines.size() < 3)
        return;
    struct Legend {
        QString code;
        QString text;
    };
    QVector<Legend> legend;
    for (const QString& entry : items(lines[0]))
        legend.append({sjis::substring(entry, 1, 2), sjis::substring(entry, 4, sjis::length(entry))});
    int previous = -1;
    for (qsizetype l = 2; l < lines.size(); ++l) {
        const QStringList hour = items(lines[l]);
        if (hour.isEmpty())
            continue;
        const QString prefix = hour[0];
        const int h = sjis::substring(prefix, 1, 2).toInt();
        for (qsizetype i = 1; i < hour.size(); ++i) {
            const QString& item = hour[i];
            const int length = sjis::length(item);
            const QString code = sjis::substring(item, 1, 2);
            QString text;
            bool known = false;
            // There is no break, so when codes repeat the last matching legend entry wins.
            for (const Legend& k : legend) {
                if (k.code == code) {
                    text = k.text;
                    known = true;
                }
            }
            // An unknown code is reported, but the item still yields a line with empty text.
            if (!known)
                s.problems.append(
                    QStringLiteral("slot %1: item %2 of %3 names no legend entry").arg(slot).arg(item, prefix));
            // A six-long item carries a second code whose legend text is appended after a blank.
            if (length == 6) {
                const QString second = sjis::substring(item, 3, 2);
                for (const Legend& k : legend) {
                    if (k.code == second)
                        text += u' ' + k.text;
                }
            }
            bool ok = false;
            const QString mm = sjis::substring(item, length - 1, 2);
            const int minute = mm.toInt(&ok);
            if (!ok) {
                s.problems.append(QStringLiteral("slot %1: item %2 has no minute").arg(slot).arg(item));
                continue;
            }
            WorkingLine w;
            w.departure = prefix + two(minute);
            // Arrival is one minute before departure. With prefix "07:" and minute 0 it becomes
            // "06:59", and "00:" with minute 0 wraps to "23:59".
            if (minute != 0)
                w.arrival = prefix + two(minute - 1);
            else if (prefix != QLatin1String("00:"))
                w.arrival = two(h - 1) + QStringLiteral(":59");
            else
                w.arrival = QStringLiteral("23:59");
            w.board = w.departure + u' ' + text;
            // Hours before 03:00 count after midnight, so 00:10 (1450) still follows 23:50 (1430).
            // Only a real step back clears inServiceOrder.
            const int at = serviceMinute(w.departure);
            if (at < previous)
                t.inServiceOrder = false;
            previous = at;
            t.arrivals.insert(w.arrival);
            // Counted rather than set, so two trains at the same minute stay visible.
            ++t.departures[w.departure];
            t.working.append(w);
            ++s.stopping;
        }
    }
}

void readPassing(const Row& row, int slot, SlotTimetable& t, StationTimetable& s)
{
    // Unlike the working field, every line here is an hour line: item 0 is the hour prefix and the
    // rest are bare minutes, e.g. "07:" and "5" give "07:05".
    for (const QString& line : fieldLines(row.value(QStringLiteral("P_ZIKOKU%1").arg(slot)))) {
        const QStringList hour = items(line);
        for (qsizetype i = 1; i < hour.size(); ++i) {
            bool ok = false;
            const int minute = hour[i].toInt(&ok);
            if (!ok) {
                s.problems.append(QStringLiteral("slot %1: passing item %2 is no number").arg(slot).arg(hour[i]));
                continue;
            }
            t.passing.insert(hour[0] + two(minute));
            ++s.passingCount;
        }
    }
}

// The trains that end here: the neighbour's departures whose code before
// the minute is this row's END, on the neighbour's slot CYAKU.
void readTerminal(const Row& row, const Row* neighbour, int scanSlot, int targetSlot, StationTimetable& s)
{
    const QString end = row.value(QStringLiteral("END"));
    // Both slot numbers must be 1 to 4, since one indexes tracks and the other names a field. A
    // missing neighbour means the row is the first or last of its line.
    if (!neighbour || scanSlot < 1 || scanSlot > 4 || targetSlot < 1 || targetSlot > 4)
        return;
    SlotTimetable& t = s.tracks[targetSlot - 1];
    const QStringList lines = fieldLines(neighbour->value(QStringLiteral("ZIKOKU%1").arg(scanSlot)));
    for (qsizetype l = 2; l < lines.size(); ++l) {
        const QStringList hour = items(lines[l]);
        for (qsizetype i = 1; i < hour.size(); ++i) {
            const QString& item = hour[i];
            const int length = sjis::length(item);
            // Only items whose two characters before the minute equal END are trains ending here.
            if (sjis::substring(item, length - 3, 2) != end)
                continue;
            // It arrives the minute after it left the neighbour and leaves
            // the minute after that.
            const int left = sjis::substring(hour[0], 1, 2).toInt() * 60 + sjis::substring(item, length - 1, 2).toInt();
            auto clock = [](int minutes) {
                minutes %= 24 * 60;
                return two(minutes / 60) + u':' + two(minutes % 60);
            };
            t.terminalArrivals.insert(clock(left + 1));
            t.terminalDepartures.insert(clock(left + 2));
        }
    }
}

// Each load takes a fresh number, so concurrent loads never share a connection name.
QAtomicInt connections;

}  // namespace

// Expects "HH:MM" with the minutes at index 3. "02:30" gives 150 + 1440 = 1590, and "03:00" gives
// 180.
int serviceMinute(const QString& hhmm)
{
    const int h = hhmm.left(2).toInt();
    const int m = hhmm.mid(3, 2).toInt();
    return h * 60 + m + (h < 3 ? 24 * 60 : 0);
}

QString TimetableBook::load(const QString& databasePath)
{
    const QString name = QStringLiteral("soak-%1").arg(connections.fetchAndAddRelaxed(1));
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT * FROM station"))) {
                error = q.lastError().text();
            } else {
                QVector<Row> rows;
                while (q.next()) {
                    const QSqlRecord r = q.record();
                    Row row;
                    for (int i = 0; i < r.count(); ++i)
                        row.insert(r.fieldName(i).toUpper(), r.value(i).toString());
                    rows.append(row);
                }
                // The neighbours are the rows before and after among the line's rows.
                QHash<QString, QVector<qsizetype>> byLine;
                // place[i] is the row's position among its line's rows in query order. For lines
                // A, B, A, the third row has place 1 and its neighbour before is row 0.
                QVector<qsizetype> place(rows.size());
                for (qsizetype i = 0; i < rows.size(); ++i) {
                    QVector<qsizetype>& ofLine = byLine[rows[i].value(QStringLiteral("ROSEN_J"))];
                    place[i] = ofLine.size();
                    ofLine.append(i);
                }
                for (qsizetype i = 0; i < rows.size(); ++i) {
                    const Row& row = rows[i];
                    auto s = std::make_shared<StationTimetable>();
                    s->line = row.value(QStringLiteral("ROSEN_J"));
                    s->station = row.value(QStringLiteral("EKI_J"));
                    for (int slot = 1; slot <= 4; ++slot) {
                        readWorking(row, slot, s->tracks[slot - 1], *s);
                        readPassing(row, slot, s->tracks[slot - 1], *s);
                    }
                    if (!row.value(QStringLiteral("END")).isEmpty()) {
                        const QVector<qsizetype>& ofLine = byLine[s->line];
                        const Row* before = place[i] > 0 ? &rows[ofLine[place[i] - 1]] : nullptr;
                        const Row* after = place[i] + 1 < ofLine.size() ? &rows[ofLine[place[i] + 1]] : nullptr;
                        const int cyaku1 = row.value(QStringLiteral("CYAKU1")).toInt();
                        const int cyaku2 = row.value(QStringLiteral("CYAKU2")).toInt();
                        // CYAKU1 scans the row before and fills slot HATU1, and CYAKU2 scans the
                        // row after and fills slot HATU2. Zero means none, and other out-of-range
                        // values are rejected inside readTerminal.
                        if (cyaku1 != 0)
                            readTerminal(row, before, cyaku1, row.value(QStringLiteral("HATU1")).toInt(), *s);
                        if (cyaku2 != 0)
                            readTerminal(row, after, cyaku2, row.value(QStringLiteral("HATU2")).toInt(), *s);
                    }
                    m_rows.append(s);
                    const QString key = s->line + u'\n' + s->station;
                    // For a duplicate line and station, the first row is kept.
                    if (!m_first.contains(key))
                        m_first.insert(key, s);
                }
            }
        }
    }
    // Runs on every path, including a failed open or query.
    QSqlDatabase::removeDatabase(name);
    return error;
}

const StationTimetable* TimetableBook::find(const QString& line, const QString& station) const
{
    // A missing key yields an empty pointer, so get returns nullptr.
    return m_first.value(line + u'\n' + station).get();
}

}  // namespace soak
