// The trains of the built databases on the built route map: as many in
// service as the public timetable has at several times of both day types,
// and every marker on its line's stroke.
#include "core/TsvTable.h"
#include "data/LineColours.h"
#include "data/TrainPositions.h"
#include "support/Paths.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace {

MapStrokes builtStrokes()
{
    QFile file(QStringLiteral(":/map/route_map_strokes.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return MapStrokes::parse(QString::fromUtf8(file.readAll()));
}

// The trains of a built database on the built strokes, read once per file.
const TrainPositions& builtTrains(const QString& file)
{
    static std::map<QString, TrainPositions> cache;
    auto it = cache.find(file);
    if (it == cache.end()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("map-trains"));
        db.setDatabaseName(programFolder() + u'/' + file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_TRUE(db.open());
        TrainPositions positions(readTrips(db), builtStrokes());
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("map-trains"));
        it = cache.emplace(file, std::move(positions)).first;
    }
    return it->second;
}

int serviceSecondOf(const QString& hhmm, int second)
{
    const int h = hhmm.left(2).toInt();
    return ((h < 3 ? h + 24 : h) * 60 + hhmm.mid(3).toInt()) * 60 + second;
}

}  // namespace

TEST(MapTrains, AsManyInServiceAsThePublicTimetableHasOnBothDayTypes)
{
    const TsvTable expected = TsvTable::read(sourceFolder() + QStringLiteral("/tests/network/public_in_service.tsv"),
                                             {QStringLiteral("DAY"), QStringLiteral("TIME"), QStringLiteral("TRAINS")});
    ASSERT_TRUE(expected.ok()) << expected.error().toStdString();
    ASSERT_GE(expected.size(), 10u);
    for (const TsvRow& r : expected) {
        const QString file = r[u"DAY"] == u"weekday" ? QStringLiteral("network.db")
                                                     : QStringLiteral("network-holiday.db");
        SCOPED_TRACE((r[u"DAY"] + u' ' + r[u"TIME"]).toStdString());
        const TrainPositions& positions = builtTrains(file);
        // A train is its number and destination: numbers repeat across
        // operators, and one train of the shared rows lies on two lines.
        QSet<QString> trains;
        for (const TrainOnMap& t : positions.at(serviceSecondOf(r[u"TIME"], 15))) {
            const Trip& trip = positions.trips()[t.trip];
            trains.insert(trip.train + u'>' + trip.destination);
        }
        // The platforms send a train that ends its run in the minute after its
        // neighbour's departure, a minute before its public arrival at most.
        const int published = r[u"TRAINS"].toInt();
        EXPECT_NEAR(trains.size(), published, std::max(2.0, published * 0.01));
    }
}

TEST(MapTrains, EveryMarkerAtTheRushLiesOnItsLinesStroke)
{
    const QImage picture(QStringLiteral(":/map/route_map.png"));
    ASSERT_FALSE(picture.isNull());
    const TrainPositions& positions = builtTrains(QStringLiteral("network.db"));
    const auto trains = positions.at(serviceSecondOf(QStringLiteral("08:15"), 20));
    ASSERT_GT(trains.size(), 380u);
    const MapStrokes strokes = builtStrokes();
    int moving = 0, offStroke = 0;
    for (const TrainOnMap& t : trains) {
        const Trip& trip = positions.trips()[t.trip];
        const unsigned c = unsigned(lineColour(trip.line));
        const QRgb colour = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        // A standing train is at its station's circle; on the way, within
        // two pixels of a pixel of its line's own colour, unless the circle
        // of a station it passes or the circle of the next covers it.
        if (t.standing)
            continue;
        bool atCircle = false;
        for (QPointF p : strokes.path(trip.line, strokes.rowOf(trip.line, t.from), strokes.rowOf(trip.line, t.to)))
            atCircle |= std::hypot(p.x() - t.at.x(), p.y() - t.at.y()) < 7;
        if (atCircle)
            continue;
        ++moving;
        bool found = false;
        for (int dy = -2; dy <= 2 && !found; ++dy)
            for (int dx = -2; dx <= 2 && !found; ++dx)
                found = picture.pixel(int(std::lround(t.at.x())) + dx, int(std::lround(t.at.y())) + dy) == colour;
        if (!found) {
            ++offStroke;
            // Type or a station's circle may lie over a stroke.
            std::cout << trip.line.toStdString() << ' ' << trip.train.toStdString() << " not on its colour at "
                      << t.at.x() << ',' << t.at.y() << '\n';
        }
    }
    EXPECT_GT(moving, 100);
    EXPECT_LE(offStroke, moving / 10) << offStroke << " of " << moving;
    std::cout << offStroke << " of " << moving << " moving trains not on their colour\n";
}
