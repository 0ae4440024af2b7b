#pragma once
// The trips of one day type (data/network/trips.<day>.tsv) written into the
// station database as the tables Trip and TripCall, beside station and Train,
// which they leave alone.

#include <QSqlDatabase>
#include <QString>

namespace triptables {

struct Counts {
    int trips = 0;
    int calls = 0;
};

// Creates and fills the two tables inside the open transaction of db.
// Raises std::runtime_error with the file and line of anything unreadable,
// or of a call at a station the directory does not hold on the trip's line.
Counts write(QSqlDatabase& db, const QString& tripsPath);

}  // namespace triptables
