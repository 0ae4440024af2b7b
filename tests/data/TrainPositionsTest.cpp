// The trains on the route map at chosen instants: read from a small real
// database's Trip and TripCall tables, placed on a small stroke table.
//
//   A (0,0) ---- B (100,0)
//                |
//                C (100,100) ---- D (200,100)

#include "data/TrainPositions.h"
#include "data/Trips.h"
#include "support/StationFixture.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kStrokes = QStringLiteral("#ROSEN_J\tFROM\tTO\tX1\tY1\tX2\tY2\n"
                                        "L\tA\tB\t0\t0\t100\t0\n"
                                        "L\tB\tC\t100\t0\t100\t100\n"
                                        "L\tC\tD\t100\t100\t200\t100\n");

constexpr int at(int h, int m, int s = 0)
{
    return (h * 60 + m) * 60 + s;
}

class TrainPositionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.write();
        fixture.exec("CREATE TABLE Trip (ID INTEGER PRIMARY KEY, ROSEN_J TEXT, TRAIN TEXT, KIND TEXT, DEST TEXT)");
        fixture.exec("CREATE TABLE TripCall (TRIP INTEGER, SEQ INTEGER, EKI_J TEXT, ARR INTEGER, DEP INTEGER)");
        // 1: A to D, stopping everywhere, a long stop at C, ending at D.
        // 2: A to C, passing B.
        // 3: D to B, running on onto another railway from B.
        // 4: a station the strokes do not hold: left out.
        fixture.exec("INSERT INTO Trip VALUES (1,'L','101','普通','D'), (2,'L','201','急行','C'),"
                     " (3,'L','301','普通','遠く'), (4,'L','401','普通','X')");
        auto m = [](int h, int mm) { return QString::number(h * 60 + mm); };
        fixture.exec("INSERT INTO TripCall VALUES"
                     " (1,0,'A',"
                     + m(7, 59) + "," + m(8, 0) + "), (1,1,'B'," + m(8, 1) + "," + m(8, 2)
                     + "),"
                       " (1,2,'C',"
                     + m(8, 3) + "," + m(8, 5) + "), (1,3,'D'," + m(8, 6)
                     + ",NULL),"
                       " (2,0,'A',"
                     + m(8, 9) + "," + m(8, 10) + "), (2,1,'C'," + m(8, 13)
                     + ",NULL),"
                       " (3,1,'C',"
                     + m(8, 56) + "," + m(8, 57) + "), (3,0,'D'," + m(8, 54) + "," + m(8, 55)
                     + "),"
                       " (3,2,'B',"
                     + m(8, 58) + "," + m(9, 0)
                     + "),"
                       " (4,0,'A',"
                     + m(8, 0) + "," + m(8, 1) + "), (4,1,'Z'," + m(8, 3) + ",NULL)");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trips-test"));
        db.setDatabaseName(fixture.path("network.db"));
        ASSERT_TRUE(db.open());
        trips = readTrips(db);
        db.close();
        positions = TrainPositions(trips, MapStrokes::parse(kStrokes));
    }
    void TearDown() override { QSqlDatabase::removeDatabase(QStringLiteral("trips-test")); }

    StationFixture fixture;
    std::vector<Trip> trips;
    TrainPositions positions;
};

}  // namespace

TEST_F(TrainPositionsTest, ReadsTheCallsInOrderAsInstantsOfThePlatforms)
{
    ASSERT_EQ(trips.size(), 4u);
    const Trip& t = trips[0];
    EXPECT_EQ(t.train, "101");
    EXPECT_EQ(t.kind, "普通");
    ASSERT_EQ(t.calls.size(), 4u);
    // Sent in at the start of the minute, halted half a minute later; leaves
    // at the start of its departure minute; ending, it clears the platform in
    // the minute after it was sent in.
    EXPECT_EQ(t.calls[0].arrival, at(7, 59, 30));
    EXPECT_EQ(t.calls[0].departure, at(8, 0));
    EXPECT_EQ(t.calls[2].arrival, at(8, 3, 30));
    EXPECT_EQ(t.calls[2].departure, at(8, 5));
    EXPECT_EQ(t.calls[3].arrival, at(8, 6, 30));
    EXPECT_EQ(t.calls[3].departure, at(8, 7));
    // Stored out of order, read in order of SEQ.
    EXPECT_EQ(trips[2].calls.front().station, "D");
    // Three trips lie on the strokes; the one calling at Z does not.
    EXPECT_EQ(positions.trips().size(), 3u);
}

TEST_F(TrainPositionsTest, PlacesEachTrainOnItsStrokeAtChosenInstants)
{
    const struct {
        const char* what;
        int trip;  // index into positions.trips()
        double second;
        bool inService;
        bool standing;
        QString from, to;
        QPointF point, heading;
    } cases[] = {
        {"before its first arrival", 0, at(7, 59, 29), false},
        {"standing at its first station", 0, at(7, 59, 45), true, true, "A", "A", {0, 0}, {1, 0}},
        {"departing", 0, at(8, 0), true, false, "A", "B", {0, 0}, {1, 0}},
        {"halfway (45 of 90 s)", 0, at(8, 0, 45), true, false, "A", "B", {50, 0}, {1, 0}},
        {"arriving", 0, at(8, 1, 30), true, true, "B", "B", {100, 0}, {0, 1}},
        {"standing through a long stop", 0, at(8, 4, 50), true, true, "C", "C", {100, 100}, {1, 0}},
        {"ending: standing at its last", 0, at(8, 6, 59), true, true, "D", "D", {200, 100}, {1, 0}},
        {"ending: gone when it clears the platform", 0, at(8, 7), false},
        {"passing B: at the bend halfway", 1, at(8, 11, 45), true, false, "A", "C", {100, 0}, {1, 0}},
        {"passing B: three quarters, down the bend", 1, at(8, 12, 37) + 0.5, true, false, "A", "C", {100, 50}, {0, 1}},
        {"the other way: two thirds of the way", 2, at(8, 56), true, false, "D", "C", {133.333, 100}, {-1, 0}},
        {"onto another railway: at its last subway station", 2, at(8, 59, 59), true, true, "B", "B", {100, 0}, {0, -1}},
        {"onto another railway: gone at its departure", 2, at(9, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrainOnMap t;
        ASSERT_EQ(positions.trainOf(c.trip, c.second, t), c.inService);
        if (!c.inService)
            continue;
        EXPECT_EQ(t.standing, c.standing);
        EXPECT_EQ(t.from, c.from);
        EXPECT_EQ(t.to, c.to);
        EXPECT_NEAR(t.at.x(), c.point.x(), 0.01);
        EXPECT_NEAR(t.at.y(), c.point.y(), 0.01);
        EXPECT_NEAR(t.heading.x(), c.heading.x(), 1e-6);
        EXPECT_NEAR(t.heading.y(), c.heading.y(), 1e-6);
    }
}

TEST_F(TrainPositionsTest, ListsTheTrainsInServiceAtAnInstant)
{
    EXPECT_EQ(positions.at(at(7, 0)).size(), 0u);
    EXPECT_EQ(positions.at(at(8, 0, 10)).size(), 1u);
    // 08:10:00: 101 has cleared D, 201 is leaving A.
    const auto trains = positions.at(at(8, 10));
    ASSERT_EQ(trains.size(), 1u);
    EXPECT_EQ(positions.trips()[trains[0].trip].train, "201");
}

TEST(ServiceSecond, TheEarlyHoursBelongToTheDayBefore)
{
    EXPECT_EQ(serviceSecond(qint64(at(8, 15, 30)) * 1000 + 999), at(8, 15, 30));
    EXPECT_EQ(serviceSecond(qint64(at(0, 40)) * 1000), at(24, 40));
    EXPECT_EQ(serviceSecond(qint64(at(2, 59, 59)) * 1000), at(26, 59, 59));
    EXPECT_EQ(serviceSecond(qint64(at(3, 0)) * 1000), at(3, 0));
}

TEST(MapStrokes, JoinsTheStretchesBetweenTwoRowsEitherWay)
{
    const MapStrokes strokes = MapStrokes::parse(kStrokes);
    EXPECT_TRUE(strokes.error().isEmpty());
    EXPECT_EQ(strokes.rowOf("L", "C"), 2);
    EXPECT_EQ(strokes.rowOf("L", "Z"), -1);
    EXPECT_EQ(strokes.path("L", 0, 2), (std::vector<QPointF>{{0, 0}, {100, 0}, {100, 0}, {100, 100}}));
    EXPECT_EQ(strokes.path("L", 2, 1), (std::vector<QPointF>{{100, 100}, {100, 0}}));
    EXPECT_TRUE(strokes.path("L", 1, 4).empty());
    EXPECT_TRUE(strokes.path("M", 0, 1).empty());
    // A row out of order is named and left out.
    const MapStrokes broken = MapStrokes::parse(kStrokes + "L\tA\tE\t0\t0\t1\t1\n");
    EXPECT_FALSE(broken.error().isEmpty());
    EXPECT_EQ(broken.rowOf("L", "E"), -1);
}

TEST(Trips, ADatabaseWithoutTheTripTablesHoldsNoTrips)
{
    StationFixture fixture;
    fixture.write();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("no-trips"));
    db.setDatabaseName(fixture.path("network.db"));
    ASSERT_TRUE(db.open());
    EXPECT_TRUE(readTrips(db).empty());
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("no-trips"));
}
