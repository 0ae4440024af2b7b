#pragma once
// Where the trains of the day stand on the route map at an instant: each
// train in service lies on its line's stroke, between its last and its next
// call by the time elapsed (departure to arrival), or at a station from its
// arrival to its departure. Pure computation: the caller brings the time.

#include "data/MapStrokes.h"
#include "data/Trips.h"

#include <QPointF>

#include <vector>

struct TrainOnMap {
    int trip = 0;      // index into trips()
    int nextCall = 0;  // the call it runs to, or stands at
    bool standing = false;
    QPointF at;       // picture coordinates, on the line's stroke
    QPointF heading;  // unit vector of its travel on the picture
    QString from;     // station it left, or stands at
    QString to;       // station it runs to, or stands at
};

class TrainPositions {
public:
    TrainPositions() = default;
    // Trips whose line or stations the strokes do not hold are left out.
    TrainPositions(std::vector<Trip> trips, MapStrokes strokes);

    const std::vector<Trip>& trips() const { return m_trips; }

    // The trains in service at `second` of the service day, in trip order.
    std::vector<TrainOnMap> at(double second) const;
    // The one train of a trip at `second`, when in service.
    bool trainOf(int trip, double second, TrainOnMap& out) const;

private:
    void place(int trip, double second, TrainOnMap& out) const;

    std::vector<Trip> m_trips;
    std::vector<std::vector<int>> m_rows;  // per trip, the stroke row of each call
    std::vector<int> m_lineOf;             // per trip, its line among the strokes'
    mutable std::vector<QPointF> m_path;   // reused by place()
    MapStrokes m_strokes;
};
