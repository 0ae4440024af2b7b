#pragma once
// The day's trains as the station database holds them (tables Trip and
// TripCall): every scheduled train's run on one line's station rows, with its
// calls at the minutes the platforms show it.

#include <QSqlDatabase>
#include <QString>

#include <vector>

// One call, in seconds of the service day (past 24 h after midnight): the
// train stands at the station from `arrival` to `departure`.
struct TripCall {
    QString station;  // EKI_J of a row of the trip's line
    int arrival = 0;
    int departure = 0;
};

struct Trip {
    QString line;                 // ROSEN_J
    QString train;                // train number
    QString kind;                 // 普通, 急行 ...
    QString destination;          // where its run ends, beyond the subway when it runs on
    std::vector<TripCall> calls;  // at least two, in order
    // In service from its first arrival until it leaves its last station.
    int start() const { return calls.front().arrival; }
    int end() const { return calls.back().departure; }
};

// The platforms' minutes as instants: the platform sends a train in at the
// start of its arrival minute and it halts about half a minute later; it
// leaves at the start of its departure minute. A train ending its run leaves
// the platform in the minute after it was sent in.
constexpr int kHaltAfterSendIn = 30;
int arrivalSecond(int arrivalMinute);
int departureSecond(int arrivalMinute, int departureMinute);  // departureMinute < 0: the run ends

// The trips of the database, in the table's order. A database without the
// tables holds no trips. Raises DatabaseError when the tables cannot be read.
std::vector<Trip> readTrips(const QSqlDatabase& db);

// Seconds of the service day at a time of day: before 03:00 a time belongs
// to the day before (the service day changes in the night gap).
int serviceSecond(qint64 msecsSinceMidnight);
