// The nine platform layout codes through the station move: platforms,
// tracks, panels, boards, direction flags and the panel texts.

#include "data/PlatformLayouts.h"
#include "support/ProgramHarness.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Expected result of one layout code. `farPlatform` is whether Home02 shows, `panels` lists the
// slots whose line panel and board show, and `firstPanel` and `secondPanel` are the slots that get
// the first and second direction texts, with 0 for none.
struct LayoutCase {
    const char* code;
    bool farPlatform;
    const char* tracks;      // slots shown, e.g. "23"
    const char* directions;  // per slot: F false, T true, - kept from before (T)
    const char* panels;
    int firstPanel;
    int secondPanel;
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.code;
}

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// True when the slot's digit appears anywhere in the string; for example, listed("23", 3) finds
// '3'. Only single-digit slots can be tested this way.
bool listed(const char* which, int slot)
{
    return std::strchr(which, '0' + slot) != nullptr;
}

}  // namespace

TEST_P(LayoutTest, ShowsItsTracksPanelsAndDirections)
{
    const LayoutCase& c = GetParam();
    StationFixture fixture;
    // Both directions, both track numbers and a colour are set, so a panel that received the first
    // or second set of texts can be told apart from one left empty.
    fixture.addStation(stationRow("L", "S",
                                  {{"HOME", QString::fromUtf8(c.code)},
                                   {"ROSEN_E", "Line"},
                                   {"COLOR", 255},
                                   {"HOMEN1", "一方面"},
                                   {"HOMEN2", "二方面"},
                                   {"NORIBA1", "3"},
                                   {"NORIBA2", "4"},
                                   {"STRUCT1", "09"},
                                   {"STRUCT2", "09"}}));
    fixture.write();
    ProgramHarness program(fixture);
    // The program is started once and then moved again to the same station, so the flags checked
    // below come from that second move, made after they were all preset to true.
    TMainForm1& m = program.start("L", "S", QTime(12, 0, 0));
    // Flags that a layout does not name keep what they were: start from all true.
    for (int slot = 1; slot <= 4; ++slot)
        m.slotState(slot).leftToRight = true;
    program.moveTo("L", "S");
    ASSERT_TRUE(program.errors().isEmpty());

    EXPECT_TRUE(m.Home01.visible());
    EXPECT_EQ(m.Home02.visible(), c.farPlatform);
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(m.rail(slot).visible(), listed(c.tracks, slot));
        EXPECT_EQ(m.trainPicture(slot).visible(), listed(c.tracks, slot));
        EXPECT_EQ(m.linePanel(slot).visible(), listed(c.panels, slot));
        EXPECT_EQ(m.board(slot).visible(), listed(c.panels, slot));
        // 'F' expects false; 'T' and '-' both expect true, because a kept flag still holds the
        // preset true.
        EXPECT_EQ(m.slotState(slot).leftToRight, c.directions[slot - 1] != 'F');
        const bool first = slot == c.firstPanel;
        const bool second = slot == c.secondPanel;
        // Only the slots named by `firstPanel` and `secondPanel` get texts. With 両 (2, 3), slot 2
        // shows "一方面" and "3", slot 3 shows "二方面" and "4", and slots 1 and 4 stay empty with
        // outline 0.
        EXPECT_EQ(m.linePanelItem(slot, 1).caption(), first || second ? "L Line" : "");
        EXPECT_EQ(m.linePanelItem(slot, 2).caption(), first ? "一方面" : second ? "二方面" : "");
        EXPECT_EQ(m.linePanelItem(slot, 3).caption(), first ? "3" : second ? "4" : "");
        EXPECT_EQ(m.linePanelItem(slot, 4).outlineColor(), first || second ? 255 : 0);
        // The group caption takes its track number from the slot's third panel item. A shown panel
        // with no number gives "時刻表(番線)", as the 島 codes with 0, 0 do; a hidden panel gives "-".
        EXPECT_EQ(m.timetableGroup(slot).caption(),
                  !listed(c.panels, slot) ? QStringLiteral("-")
                                          : QStringLiteral("時刻表(%1番線)").arg(m.linePanelItem(slot, 3).caption()));
    }
}

// 島2, 島3 and 島4 show every listed panel yet name neither panel, so none of their panels gets
// direction or track texts.
INSTANTIATE_TEST_SUITE_P(Codes, LayoutTest,
                         ::testing::Values(LayoutCase{"両", true, "23", "-FT-", "23", 2, 3},
                                           LayoutCase{"島1", false, "12", "FT--", "12", 1, 2},
                                           LayoutCase{"島2", true, "1234", "FFTT", "1234", 0, 0},
                                           LayoutCase{"島3", true, "134", "FFFT", "134", 0, 0},
                                           LayoutCase{"島4", true, "124", "FFFT", "124", 0, 0},
                                           LayoutCase{"片1", true, "13", "F-T-", "13", 1, 3},
                                           LayoutCase{"片2", true, "24", "-F-T", "24", 2, 4},
                                           LayoutCase{"片3", true, "14", "F--T", "14", 1, 4},
                                           LayoutCase{"単1", false, "1", "F---", "1", 1, 0}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             // Index-based names, because the layout codes are not ASCII and
                             // cannot form a test name.
                             return "code" + std::to_string(info.index);
                         });

// A (単1) is drawn first, then B's unknown code 島9. Both platforms are hidden on the move and
// nothing shows them again. The rails and the timetable captions keep what 単1 set; A has no
// NORIBA1, hence the empty number.
TEST(Layout, AnUnknownCodeChangesNothingAndThePlatformsStayHidden)
{
    StationFixture fixture;
    fixture.addStation(stationRow("L", "A", {{"HOME", "単1"}, {"STRUCT1", "09"}}));
    fixture.addStation(stationRow("L", "B", {{"HOME", "島9"}, {"STRUCT1", "09"}}));
    fixture.write();
    ProgramHarness program(fixture);
    TMainForm1& m = program.start("L", "A", QTime(12, 0, 0));
    program.moveTo("L", "B");
    EXPECT_FALSE(m.Home01.visible());
    EXPECT_FALSE(m.Home02.visible());
    EXPECT_FALSE(m.Rail02.visible());  // as 単1 left it
    EXPECT_TRUE(m.Rail01.visible());
    EXPECT_EQ(m.timetableGroup(1).caption(), "時刻表(番線)");
    EXPECT_EQ(m.timetableGroup(2).caption(), "-");
}

// Segments are 150 by 69 pixels. A's "0444" draws pictures 0, 4, 4, 4, and B's "2239" keeps the
// first three segments and draws picture 9 in the last. Four segments give a width of 4 × 150 =
// 600.
TEST(Layout, SegmentCodesTwoAndThreeKeepWhatThePictureHeld)
{
    StationFixture fixture;
    fixture.addStation(stationRow("L", "A", {{"HOME", "単1"}, {"STRUCT1", "0444"}}));
    fixture.addStation(stationRow("L", "B", {{"HOME", "単1"}, {"STRUCT1", "2239"}}));
    fixture.write();
    ProgramHarness program(fixture);
    TMainForm1& m = program.start("L", "B", QTime(12, 0, 0));
    // First station since start: the kept segments are white.
    EXPECT_EQ(m.Home01.picture().pixel(75, 30), qRgb(255, 255, 255));
    program.moveTo("L", "A");
    program.moveTo("L", "B");
    const QImage& picture = m.Home01.picture();
    const QImage& stairs = m.ImageList0[4];
    ASSERT_FALSE(stairs.isNull());
    EXPECT_EQ(picture.copy(0, 0, 150, 69), m.ImageList0[0]);  // drawn by A, kept by B's "2"
    EXPECT_EQ(picture.copy(150, 0, 150, 69), stairs);         // kept by B's "2"
    EXPECT_EQ(picture.copy(300, 0, 150, 69), stairs);         // kept by B's "3"
    EXPECT_EQ(picture.copy(450, 0, 150, 69), m.ImageList0[9]);
    EXPECT_EQ(m.Home01.width(), 600);
}

// Twenty-three '1' digits lie between a leading '0' and a trailing '9'. Each must show one of
// pictures 1, 2, 3 or 10, and at least two different ones must appear, so digit 1 does not draw
// the same picture every time.
TEST(Layout, DigitOneChoosesAmongThePlainSegments)
{
    StationFixture fixture;
    fixture.addStation(stationRow("L", "A", {{"HOME", "単1"}, {"STRUCT1", "0111111111111111111111119"}}));
    fixture.write();
    ProgramHarness program(fixture);
    TMainForm1& m = program.start("L", "A", QTime(12, 0, 0));
    ASSERT_FALSE(m.ImageList0[1].isNull());
    QSet<int> seen;
    // Only segments 1 to 23 are the '1' digits; segment 0 is the '0' and segment 24 is the '9'.
    for (int i = 1; i < 24; ++i) {
        const QImage segment = m.Home01.picture().copy(150 * i, 0, 150, 69);
        int match = -1;
        for (int picture : {1, 2, 3, 10}) {
            if (segment == m.ImageList0[picture])
                match = picture;
        }
        EXPECT_NE(match, -1) << "segment " << i;
        seen.insert(match);
    }
    EXPECT_GE(seen.size(), 2);
}
