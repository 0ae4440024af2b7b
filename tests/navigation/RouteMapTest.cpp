// The route map window: a press on a marker picks its entry, overlapping
// markers give the press to the upper one, and the main window's ways to the
// map show it again as it was.

#include "data/MapMarkers.h"
#include "forms/MapForm1.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

namespace {

// Records what the map asks of a window, with the station shown at that moment.
class RecordingPresenter : public WindowPresenter {
public:
    // The line and station are read through a reference to the test's main pointer, so they are
    // taken at the moment of each call, not when the presenter is built.
    RecordingPresenter(QString window, QStringList& calls, TMainForm1*& main)
        : m_window(std::move(window))
        , m_calls(calls)
        , m_main(main)
    {
    }
    void bringToFront() override { m_calls << "front " + m_window + " at " + shown(); }
    void repaintNow() override { m_calls << "repaint " + m_window + " at " + shown(); }

private:
    // Empty while main is still null, before SetUp assigns it.
    QString shown() const { return m_main ? m_main->currentStation : QString(); }
    QString m_window;
    QStringList& m_calls;
    TMainForm1*& m_main;
};

class RouteMapTest : public ::testing::Test {
protected:
    // Both lines at 溜池山王 get a row, so the overlapping G06 and N06 markers each lead to a real
    // station; presenters are attached only after start, so calls holds no call made while the
    // program starts.
    void SetUp() override
    {
        for (const auto& [line, station] : {std::pair{"銀座線", "渋谷"},
                                            {"銀座線", "溜池山王"},
                                            {"南北線", "溜池山王"},
                                            {"丸ノ内分岐線", "中野新橋"},
                                            {"新宿線", "新線新宿"}})
            fixture.addStation(stationRow(line, station, {{"HOME", "単1"}}));
        fixture.write();
        main = &program.start("銀座線", "渋谷", QTime(12, 0, 0));
        program.program->forms.windows.setPresenter("MainForm1", &mainPresenter);
        program.program->forms.windows.setPresenter("MapForm1", &mapPresenter);
    }
    TMapForm1& map() { return *program.program->MapForm1; }
    void deliver(const std::function<void()>& handler) { program.host->dispatch().deliver(handler); }
    // The ASSERT here returns only from press, so a missing marker fails the test but does not
    // stop its later lines.
    void press(const QString& name)
    {
        Control* marker = map().marker(name);
        ASSERT_NE(marker, nullptr) << name.toStdString();
        deliver(marker->onMouseDown);
    }

    StationFixture fixture;
    ProgramHarness program{fixture};
    TMainForm1* main = nullptr;
    QStringList calls;
    RecordingPresenter mainPresenter{"MainForm1", calls, main};
    RecordingPresenter mapPresenter{"MapForm1", calls, main};
};

}  // namespace

// Each of the 228 marker controls sits on Image1 with the box and hint of its data entry, 10 by 10
// pixels, and draws nothing.
TEST_F(RouteMapTest, TheWindowAsDefined)
{
    TMapForm1& m = map();
    EXPECT_EQ(TMapForm1::kCaption, "◆ DUVIV OVEVER MAP");
    EXPECT_TRUE(m.visible);
    EXPECT_FALSE(m.placed);
    EXPECT_EQ(std::pair(m.width, m.height), std::pair(800, 602));
    EXPECT_EQ(std::pair(m.scrollLeft, m.scrollTop), std::pair(183, 229));
    EXPECT_EQ(m.ScrollBox1.color(), 0xFFFFFF);
    EXPECT_EQ(std::pair(m.Image1.width(), m.Image1.height()), std::pair(1330, 940));
    ASSERT_EQ(m.markers().size(), 228u);
    for (const auto& marker : m.markers()) {
        const MapMarker* data = findMapMarker(marker->name().toStdString());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(marker->parent(), &m.Image1);
        EXPECT_EQ(QRect(marker->left(), marker->top(), marker->width(), marker->height()),
                  QRect(data->left, data->top, 10, 10));
        EXPECT_EQ(marker->hint(), QString::fromUtf8(mapMarkerHint(*data)));
        EXPECT_TRUE(marker->visible() && marker->showHint() && marker->look.handCursor);
        EXPECT_TRUE(marker->look.noFill && marker->look.noOutline);  // nothing of it is drawn
    }
    EXPECT_EQ(m.marker("SN_MM05")->hint(), "中野新橋 - Nakano-shimbashi");
    EXPECT_EQ(m.marker("SN_S01")->hint(), "新宿 - Shinjuku");
}

TEST_F(RouteMapTest, APressRaisesAndDrawsTheMainWindowThenMoves)
{
    press("SN_G06");
    EXPECT_EQ(main->currentLine, "銀座線");
    EXPECT_EQ(main->currentStation, "溜池山王");
    // Raised and drawn while the old station still shows: the move comes after.
    EXPECT_EQ(calls, (QStringList{"front MainForm1 at 渋谷", "repaint MainForm1 at 渋谷"}));
    EXPECT_EQ(main->Info00_01.caption(), "溜池山王");
    // The map is neither closed nor hidden.
    EXPECT_TRUE(map().visible);
    EXPECT_TRUE(program.errors().isEmpty()) << program.errors().join('\n').toStdString();
}

// Markers whose hint differs from their station key still move to the key: 中野新橋 on 丸ノ内分岐線, and
// 新線新宿 although the hint says 新宿.
TEST_F(RouteMapTest, OwnHintsStillPickTheirEntries)
{
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
        {"SN_MM05", {"丸ノ内分岐線", "中野新橋"}},
        {"SN_S01", {"新宿線", "新線新宿"}},
        {"SN_G01", {"銀座線", "渋谷"}},
    };
    for (const auto& [name, keys] : cases) {
        SCOPED_TRACE(name);
        press(QString::fromLatin1(name));
        EXPECT_EQ(main->currentLine, QString::fromUtf8(keys.first));
        EXPECT_EQ(main->currentStation, QString::fromUtf8(keys.second));
    }
}

TEST_F(RouteMapTest, ThePressInTheSharedAreaOfG06AndN06GoesToTheNambokuLine)
{
    // G06 at 508,537 and N06 at 500,532 share x 508..509, y 537..541.
    for (const QPoint at : {QPoint(508, 537), QPoint(509, 541)}) {
        Control* hit = map().markerAt(at.x(), at.y());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), "SN_N06");
    }
    EXPECT_EQ(map().markerAt(517, 546)->name(), "SN_G06");
    EXPECT_EQ(map().markerAt(0, 0), nullptr);
    // Pressing the control found at the shared point moves to the Namboku line's 溜池山王.
    deliver(map().markerAt(508, 537)->onMouseDown);
    EXPECT_EQ(main->currentLine, "南北線");
    EXPECT_EQ(main->currentStation, "溜池山王");
}

// For each overlapping pair of differing levels, the lower marker's control comes earlier in the
// window's list, and the top-left pixel of their shared area does not answer with the lower one.
TEST_F(RouteMapTest, TheWindowsControlsKeepTheStackingOfEveryPair)
{
    // The window creates its markers lowest first; the ui stacks them so.
    auto stackedAt = [this](const MapMarker& m) {
        const auto& controls = map().markers();
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i]->name() == QString::fromLatin1(m.name))
                return int(i);
        // Gives -1 for a name without a control.
        return -1;
    };
    for (const MapMarker& a : mapMarkers())
        for (const MapMarker& b : mapMarkers()) {
            // Takes each pair once, lower level first; markers of equal level are skipped.
            if (&a == &b || a.level >= b.level)
                continue;
            // QRect's & is the intersection, empty when the two 10-pixel boxes do not overlap.
            const QRect shared = QRect(a.left, a.top, 10, 10) & QRect(b.left, b.top, 10, 10);
            if (shared.isEmpty())
                continue;
            SCOPED_TRACE(std::string(a.name) + " under " + b.name);
            EXPECT_LT(stackedAt(a), stackedAt(b));
            EXPECT_NE(map().markerAt(shared.left(), shared.top())->name(), QString::fromLatin1(a.name));
        }
}

// Position, size and scroll set before the close come back both through SN_00Click and through the
// MAP button.
TEST_F(RouteMapTest, BothWaysInShowTheClosedWindowAsItWas)
{
    TMapForm1& m = map();
    m.moved(40, 50, 640, 480);
    m.scrolled(300, 120);
    deliver([&] { m.FormClose(); });
    EXPECT_FALSE(m.visible);
    deliver([&] { main->SN_00Click(); });
    EXPECT_TRUE(m.visible);
    EXPECT_EQ(calls, QStringList{"front MapForm1 at 渋谷"});
    EXPECT_EQ(QRect(m.left, m.top, m.width, m.height), QRect(40, 50, 640, 480));
    EXPECT_EQ(std::pair(m.scrollLeft, m.scrollTop), std::pair(300, 120));

    deliver([&] { m.FormClose(); });
    deliver(main->FadeButton2.onClick);  // "MAP"
    EXPECT_TRUE(m.visible);
    // Already shown: it only comes to the front again.
    deliver(main->FadeButton2.onClick);
    // Each press of the MAP button adds one call to the one from SN_00Click, making three.
    EXPECT_EQ(calls.size(), 3);
    EXPECT_EQ(main->currentStation, "渋谷");  // no move
}
