/*
 * Places each trip on the route map at a given second of the service day. The constructor keeps
 * only trips with at least two calls whose every station has a row on the trip's line stroke, and
 * stores those rows and the line index in vectors parallel to the trips. at() and trainOf() check
 * a trip's service window and leave the rest to place(). place() finds the next call by binary
 * search on the departures, then pins the train to a stroke end or interpolates between calls by
 * the time elapsed. along() turns a fraction of a polyline into a point and a heading.
 */
#include "data/TrainPositions.h"

#include <algorithm>
#include <cmath>

namespace {

double length(QPointF d)
{
    return std::hypot(d.x(), d.y());
}

// The point at `fraction` of the polyline's length, and the direction of the
// piece it lies on (the nearest piece with a direction where it has none).
void along(const std::vector<QPointF>& points, double fraction, QPointF& at, QPointF& heading)
{
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += length(points[i] - points[i - 1]);
    // Pieces of lengths 3 and 4 give a total of 7; fraction 0.5 leaves 3.5, which passes the first
    // piece and lands 0.5 into the second.
    double left = std::clamp(fraction, 0.0, 1.0) * total;
    at = points.front();
    heading = QPointF();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF d = points[i] - points[i - 1];
        const double l = length(d);
        // A zero-length piece is skipped, which avoids dividing by zero; heading keeps the
        // direction of the last real piece.
        if (l <= 1e-9)
            continue;
        heading = d / l;
        if (left <= l) {
            at = points[i - 1] + d * (left / l);
            return;
        }
        left -= l;
        at = points[i];
    }
}

}  // namespace

TrainPositions::TrainPositions(std::vector<Trip> trips, MapStrokes strokes) : m_strokes(std::move(strokes))
{
    for (Trip& t : trips) {
        std::vector<int> rows;
        for (const TripCall& c : t.calls)
            rows.push_back(m_strokes.rowOf(t.line, c.station));
        // A station without a row yields -1, and place() needs a neighbouring call to pick a
        // stroke, so such trips are dropped.
        if (t.calls.size() < 2 || std::count(rows.begin(), rows.end(), -1))
            continue;
        m_lineOf.push_back(m_strokes.lineIndex(t.line));
        m_trips.push_back(std::move(t));
        m_rows.push_back(std::move(rows));
    }
}

std::vector<TrainOnMap> TrainPositions::at(double second) const
{
    std::vector<TrainOnMap> trains;
    for (int i = 0; i < int(m_trips.size()); ++i) {
        if (second < m_trips[i].start() || second >= m_trips[i].end())
            continue;
        trains.emplace_back();
        place(i, second, trains.back());
    }
    return trains;
}

bool TrainPositions::trainOf(int trip, double second, TrainOnMap& out) const
{
    if (trip < 0 || trip >= int(m_trips.size()) || second < m_trips[trip].start() || second >= m_trips[trip].end())
        return false;
    place(trip, second, out);
    return true;
}

void TrainPositions::place(int trip, double second, TrainOnMap& out) const
{
    const Trip& t = m_trips[trip];
    const std::vector<int>& rows = m_rows[trip];
    // The first call it has not left yet.
    const auto next = std::upper_bound(t.calls.begin(), t.calls.end(), second,
                                       [](double s, const TripCall& c) { return s < c.departure; });
    // After the last departure, upper_bound gives end; k is held to the last call. With departures
    // 100, 200, 300 and second 250, k is 2.
    const int k = std::min(int(next - t.calls.begin()), int(t.calls.size()) - 1);
    out.trip = trip;
    out.nextCall = k;
    const TripCall& call = t.calls[k];
    // Either it has reached call k and has not left, or k is 0 and it waits at its first station.
    if (second >= call.arrival || k == 0) {
        // At the station: on the end of the stroke it takes next, or came by.
        out.standing = true;
        out.from = out.to = call.station;
        const bool last = k + 1 == int(t.calls.size());
        // At the final call the stroke from the previous station is used, read at its end (1.0);
        // otherwise the stroke to the next station is read at its start.
        m_strokes.path(m_lineOf[trip], last ? rows[k - 1] : rows[k], last ? rows[k] : rows[k + 1], m_path);
        along(m_path, last ? 1.0 : 0.0, out.at, out.heading);
        return;
    }
    const TripCall& last = t.calls[k - 1];
    out.standing = false;
    out.from = last.station;
    out.to = call.station;
    const double span = call.arrival - last.departure;
    // A zero span puts the train at the arrival end.
    const double fraction = span > 0 ? (second - last.departure) / span : 1.0;
    // The path is written into m_path, which each call to place() overwrites.
    m_strokes.path(m_lineOf[trip], rows[k - 1], rows[k], m_path);
    along(m_path, fraction, out.at, out.heading);
}
