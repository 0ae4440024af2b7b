#pragma once
// What the soak expects of a station, read from the station table as
// imported: per track slot the departures of the working timetable with the
// text their board line shows, the arrival minutes, the passing minutes and
// the terminating trains' windows. Written from the field formats, not with
// the program's own derivation, so the two can disagree.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>

namespace soak {

// Minutes of the service day: hours before 03:00 belong to the day before.
int serviceMinute(const QString& hhmm);

struct WorkingLine {
    QString arrival;    // HH:MM
    QString departure;  // HH:MM
    QString board;      // the board line: departure, a blank, the legend texts
};

struct SlotTimetable {
    QVector<WorkingLine> working;    // in the field's order
    QSet<QString> arrivals;          // working timetable arrivals
    QHash<QString, int> departures;  // working timetable departures, with their count
    QSet<QString> passing;
    QSet<QString> terminalArrivals;  // trains ending here (station rows with END only)
    QSet<QString> terminalDepartures;
    bool inServiceOrder = true;  // departures never go back in the service day
};

struct StationTimetable {
    QString line;
    QString station;
    std::array<SlotTimetable, 4> tracks;
    int stopping = 0;  // departures of the four working timetables
    int passingCount = 0;
    QStringList problems;  // what the expectation could not read
};

// One database's station table, every row read once.
class TimetableBook {
public:
    // Reads the table; empty error text on success.
    QString load(const QString& databasePath);

    // The first row of the line with that station name, as the station move
    // locates it; nullptr when there is none.
    const StationTimetable* find(const QString& line, const QString& station) const;
    // Every row in stored order.
    const QVector<std::shared_ptr<StationTimetable>>& rows() const { return m_rows; }

private:
    QVector<std::shared_ptr<StationTimetable>> m_rows;
    QHash<QString, std::shared_ptr<StationTimetable>> m_first;  // line + '\n' + station
};

}  // namespace soak
