// The trains on the route map window, headless: the update runs at more than
// ten a second only while the trains are shown on a window on screen; the
// hint, the list a click opens and its move to the train's next station.

#include "forms/MapForm1.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

namespace {

class CountingPresenter : public WindowPresenter {
public:
    void bringToFront() override {}
    void refresh() override { ++updates; }
    int updates = 0;
};

class MapTrainsFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* station : {"渋谷", "表参道", "外苑前"})
            fixture.addStation(stationRow("銀座線", QString::fromUtf8(station), {{"HOME", "単1"}}));
        fixture.write();
        // One train: leaves 渋谷 at 12:01, stands at 表参道 12:02:30 to 12:03,
        // ends at 外苑前.
        fixture.exec("CREATE TABLE Trip (ID INTEGER PRIMARY KEY, ROSEN_J TEXT, TRAIN TEXT, KIND TEXT, DEST TEXT)");
        fixture.exec("CREATE TABLE TripCall (TRIP INTEGER, SEQ INTEGER, EKI_J TEXT, ARR INTEGER, DEP INTEGER)");
        fixture.exec("INSERT INTO Trip VALUES (1, '銀座線', 'A1201', '普通', '浅草')");
        fixture.exec("INSERT INTO TripCall VALUES (1, 0, '渋谷', 720, 721), (1, 1, '表参道', 722, 723),"
                     " (1, 2, '外苑前', 724, NULL)");
        program.start("銀座線", "渋谷", QTime(12, 0, 0));
        program.program->forms.windows.setPresenter("MapForm1", &presenter);
        program.host->dispatch().deliver([this] { map().windowShown(); });
    }
    TMapForm1& map() { return *program.program->MapForm1; }

    StationFixture fixture;
    ProgramHarness program{fixture};
    CountingPresenter presenter;
};

}  // namespace

TEST_F(MapTrainsFormTest, UpdatesOnlyWhileShownOnAWindowOnScreen)
{
    TMapForm1& m = map();
    EXPECT_TRUE(m.TrainsTimer.enabled());
    presenter.updates = 0;
    program.advance(1000);
    EXPECT_GE(presenter.updates, 10);
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> back;
    } cases[] = {
        {"minimised", [&] { m.setMinimised(true); }, [&] { m.setMinimised(false); }},
        {"trains hidden", [&] { m.TrainsCheckClick(false); }, [&] { m.TrainsCheckClick(true); }},
        {"window closed", [&] { m.FormClose(); }, [&] { m.Show(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_FALSE(m.TrainsTimer.enabled());
        presenter.updates = 0;
        program.advance(1000);
        EXPECT_EQ(presenter.updates, 0);
        c.back();
        EXPECT_TRUE(m.TrainsTimer.enabled());
    }
    m.TrainsCheckClick(false);
    EXPECT_TRUE(m.shownTrains().empty());
}

TEST_F(MapTrainsFormTest, HintListAndTheMoveToTheNextStation)
{
    TMapForm1& m = map();
    program.advance(45000);  // 12:00:45: standing at 渋谷
    ASSERT_EQ(m.shownTrains().size(), 1u);
    const TrainOnMap t = m.shownTrains()[0];
    EXPECT_TRUE(t.standing);
    EXPECT_EQ(t.from, "渋谷");
    EXPECT_EQ(m.trainHint(t), "普通 浅草行\n次は 表参道 12:02");
    EXPECT_EQ(m.trainAt(t.at.x() + 3, t.at.y() - 3), 0);
    EXPECT_EQ(m.trainAt(t.at.x() + 9, t.at.y()), -1);

    program.host->dispatch().deliver([&] { m.trainMouseDown(0); });
    EXPECT_EQ(m.askedTitle(), "銀座線 普通 浅草行 (A1201)");
    EXPECT_EQ(m.askedCalls(), (QStringList{"12:00 渋谷", "12:02 表参道", "12:04 外苑前"}));
    program.advance(60000);  // 12:01:45, on the way
    EXPECT_EQ(m.askedCalls(), (QStringList{"12:02 表参道", "12:04 外苑前"}));
    EXPECT_EQ(m.trainHint(m.shownTrains().at(0)), "普通 浅草行\n次は 表参道 12:02");
    program.host->dispatch().deliver([&] { m.MoveButtonClick(); });
    EXPECT_EQ(program.main().currentStation, "表参道");
    // At its last station it has no next one.
    program.advance(175000);  // 12:04:40
    ASSERT_EQ(m.shownTrains().size(), 1u);
    EXPECT_EQ(m.trainHint(m.shownTrains()[0]), "普通 浅草行\n外苑前 止まり");
    program.advance(60000);  // it has cleared the platform
    EXPECT_TRUE(m.shownTrains().empty());
    EXPECT_TRUE(program.errors().isEmpty()) << program.errors().join(u'\n').toStdString();
}
