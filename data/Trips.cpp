/*
 * Builds the day's trips from two queries. Trip rows become Trip entries first, and their index is
 * remembered by ID; TripCall rows, ordered by trip and sequence, are then appended as calls to the
 * matching trip. Each call's minutes are turned into service-day seconds by arrivalSecond and
 * departureSecond. Names that repeat across rows share one string through a hash. Trips left with
 * fewer than two calls are dropped, and serviceSecond puts a clock time on the same seconds scale.
 */
#include "data/Trips.h"

#include "core/Failure.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <unordered_map>

int arrivalSecond(int arrivalMinute)
{
    return arrivalMinute * 60 + kHaltAfterSendIn;
}

int departureSecond(int arrivalMinute, int departureMinute)
{
    // A null DEP arrives as -1, and the train then leaves at the start of the minute after its
    // arrival: arrival 600 with no departure gives 36060. The max keeps the departure from falling
    // before the halt: arrival 600 and departure 600 give 36000, which is lifted to 36030.
    const int leaves = departureMinute < 0 ? (arrivalMinute + 1) * 60 : departureMinute * 60;
    return std::max(leaves, arrivalSecond(arrivalMinute));
}

std::vector<Trip> readTrips(const QSqlDatabase& db)
{
    std::vector<Trip> trips;
    if (!db.tables().contains(QStringLiteral("TripCall")))
        return trips;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    std::unordered_map<qint64, std::size_t> byId;
    // The same few hundred names over and over: one copy of each.
    QHash<QString, QString> names;
    auto shared = [&names](const QString& s) {
        const auto it = names.constFind(s);
        return it != names.constEnd() ? *it : *names.insert(s, s);
    };
    if (!q.exec(QStringLiteral("SELECT ID, ROSEN_J, TRAIN, KIND, DEST FROM Trip ORDER BY ID")))
        throw DatabaseError(QStringLiteral("The trips cannot be read: ") + q.lastError().text());
    while (q.next()) {
        byId[q.value(0).toLongLong()] = trips.size();
        trips.push_back({shared(q.value(1).toString()),
                         q.value(2).toString(),
                         shared(q.value(3).toString()),
                         shared(q.value(4).toString()),
                         {}});
    }
    if (!q.exec(QStringLiteral("SELECT TRIP, EKI_J, ARR, DEP FROM TripCall ORDER BY TRIP, SEQ")))
        throw DatabaseError(QStringLiteral("The trips cannot be read: ") + q.lastError().text());
    while (q.next()) {
        const auto it = byId.find(q.value(0).toLongLong());
        // Calls whose TRIP has no Trip row are skipped.
        if (it == byId.end())
            continue;
        const int arr = q.value(2).toInt();
        const int dep = q.value(3).isNull() ? -1 : q.value(3).toInt();
        trips[it->second].calls.push_back(
            {shared(q.value(1).toString()), arrivalSecond(arr), departureSecond(arr, dep)});
    }
    for (Trip& t : trips)
        t.calls.shrink_to_fit();
    // A trip needs somewhere to go.
    std::erase_if(trips, [](const Trip& t) { return t.calls.size() < 2; });
    return trips;
}

int serviceSecond(qint64 msecsSinceMidnight)
{
    const int s = int(msecsSinceMidnight / 1000);
    // An instant before 03:00 is counted past 24 h: 01:30 gives 5400 s, which becomes 91800, so it
    // falls after 23:59 of the same service day.
    return s < 3 * 3600 ? s + 24 * 3600 : s;
}
