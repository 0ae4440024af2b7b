/*
 * Reads one trips table, checks every call against the station directory and writes it as Trip and
 * TripCall rows. Each row of the file becomes one Trip whose id is its 1-based place in the file.
 * Each comma-separated call becomes one TripCall whose times are turned into minutes of the
 * service day. Times must not go backwards along a trip, and only the last call may leave its
 * departure open. The first bad row raises std::runtime_error, so the caller's transaction is left
 * uncommitted.
 */
#include "tools/netdb/TripTables.h"

#include "core/TsvTable.h"
#include "data/StationDirectory.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace triptables {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

void exec(QSqlQuery& q)
{
    if (!q.exec())
        fail(q.lastError().text());
}

// "HH:MM", hours past 24 after midnight, as minutes; -1 when unreadable.
int minutesOf(QStringView text)
{
    if (text.size() != 5 || text[2] != u':')
        return -1;
    bool okH = false, okM = false;
    const int h = text.left(2).toInt(&okH);
    const int m = text.mid(3).toInt(&okM);
    // Hours are not capped, so times after midnight keep counting up: "25:10" gives 25*60+10 =
    // 1510, while "07:60" gives -1.
    return okH && okM && m < 60 ? h * 60 + m : -1;
}

}  // namespace

Counts write(QSqlDatabase& db, const QString& tripsPath)
{
    const TsvTable table = TsvTable::read(tripsPath,
                                          {QStringLiteral("ROSEN_J"), QStringLiteral("TRAIN"), QStringLiteral("KIND"),
                                           QStringLiteral("DEST"), QStringLiteral("CALLS")});
    if (!table.ok())
        fail(table.error());
    // Pairs of line and station from the directory, so a call only passes if its station is on the
    // trip's own line, not merely somewhere in the network.
    QSet<QPair<QString, QString>> rows;
    for (const DirectoryEntry* e : directoryEntries())
        rows.insert({QString::fromUtf8(e->line), QString::fromUtf8(e->station)});

    QSqlQuery q(db);
    q.prepare(QStringLiteral("CREATE TABLE Trip (ID INTEGER PRIMARY KEY, ROSEN_J TEXT, TRAIN TEXT, KIND TEXT, "
                             "DEST TEXT)"));
    exec(q);
    // ARR: the minute the platform sends the train in; DEP: the minute it
    // leaves, NULL where its run ends. Minutes of the service day, past 24*60
    // after midnight.
    q.prepare(QStringLiteral("CREATE TABLE TripCall (TRIP INTEGER, SEQ INTEGER, EKI_J TEXT, ARR INTEGER, "
                             "DEP INTEGER, PRIMARY KEY (TRIP, SEQ))"));
    exec(q);
    QSqlQuery trip(db), call(db);
    trip.prepare(QStringLiteral("INSERT INTO Trip VALUES (?, ?, ?, ?, ?)"));
    call.prepare(QStringLiteral("INSERT INTO TripCall VALUES (?, ?, ?, ?, ?)"));
    Counts counts;
    int line = 0;
    for (const TsvRow& r : table) {
        ++line;
        const QString where = QStringLiteral("%1: trip %2").arg(tripsPath).arg(line);
        const QString rosen = r[u"ROSEN_J"];
        // An empty CALLS cell still splits into one empty element, so it fails the two-call check
        // below.
        const QStringList calls = r[u"CALLS"].split(u',');
        if (calls.size() < 2)
            fail(where + QStringLiteral(": fewer than two calls"));
        // Ids come from the running count, so they start at 1 and follow the file's row order.
        const int id = ++counts.trips;
        trip.bindValue(0, id);
        trip.bindValue(1, rosen);
        trip.bindValue(2, r[u"TRAIN"]);
        trip.bindValue(3, r[u"KIND"]);
        trip.bindValue(4, r[u"DEST"]);
        exec(trip);
        // The latest minute seen so far on this trip: the previous departure, or the arrival of a
        // call that ends the run.
        int previous = -1;
        for (int seq = 0; seq < calls.size(); ++seq) {
            // "STATION HH:MM", "STATION HH:MM-HH:MM" or "STATION HH:MM-".
            const QString& text = calls[seq];
            // The last space is the split point, so station names that contain spaces stay whole;
            // with no space at all, space is -1 and the check below rejects the call.
            const qsizetype space = text.lastIndexOf(u' ');
            const QString station = text.left(space);
            const QStringView times = QStringView(text).mid(space + 1);
            if (space <= 0 || !rows.contains({rosen, station}))
                fail(where + QStringLiteral(": no station %1 on %2").arg(text.left(space), rosen));
            int arr = -1, dep = -1;
            // A single time is the departure, with arrival one minute earlier: "07:30" gives DEP
            // 450 and ARR 449.
            if (times.size() == 5) {
                dep = minutesOf(times);
                arr = dep - 1;
            } else if (times.size() == 6 && times.endsWith(u'-')) {
                arr = minutesOf(times.left(5));
            } else if (times.size() == 11 && times[5] == u'-') {
                arr = minutesOf(times.left(5));
                dep = minutesOf(times.mid(6));
            }
            const bool ends = times.endsWith(u'-');
            // Example: "A 07:30-07:32" leaves previous at 452, and a following "B 07:31" gets ARR
            // 450, which is below 452, so it fails.
            if (arr < 0 || (!ends && dep < arr) || arr < previous || (ends && seq + 1 != calls.size()))
                fail(where + QStringLiteral(": unreadable or out of order call '%1'").arg(text));
            previous = ends ? arr : dep;
            call.bindValue(0, id);
            call.bindValue(1, seq);
            call.bindValue(2, station);
            call.bindValue(3, arr);
            call.bindValue(4, ends ? QVariant() : QVariant(dep));
            exec(call);
            ++counts.calls;
        }
    }
    return counts;
}

}  // namespace triptables
