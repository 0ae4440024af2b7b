// The links to what lies outside the program: SITE opens the page of the
// operator of the line on screen, the user guide lies beside the program,
// and a link without an address is disabled and opens nothing.

#include "data/LineOperators.h"
#include "forms/InfoForm1.h"
#include "forms/MainForm1.h"
#include "forms/ProductInfo.h"
#include "support/ProgramHarness.h"

#include <QTime>
#include <gtest/gtest.h>

namespace {

// Five stations, one of them on line 'L', which the line table does not hold. Each test starts at
// 銀座線 渋谷 at 10:00, and main points at the form the harness owns.
class LinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.addStation(stationRow("銀座線", "渋谷"));
        fixture.addStation(stationRow("１３号線", "池袋"));
        fixture.addStation(stationRow("浅草線", "浅草"));
        fixture.addStation(stationRow("大江戸線", "六本木"));
        fixture.addStation(stationRow("L", "A"));
        fixture.write();
        main = &harness.start("銀座線", "渋谷", QTime(10, 0));
    }

    // The targets of every open request so far, oldest first. Callers compare counts before and
    // after a click to isolate that click's requests.
    QStringList opened()
    {
        QStringList targets;
        for (const auto& e : harness.host->log().ofKind("open"))
            targets << e.fields["target"].toString();
        return targets;
    }

    StationFixture fixture;
    ProgramHarness harness{fixture};
    TMainForm1* main = nullptr;
};

TEST_F(LinksTest, SiteOpensThePageOfTheOperatorOfTheLineOnScreen)
{
    const struct {
        const char* line;
        const char* station;
        const char* page;  // nothing opens for ""
    } cases[] = {
        {"銀座線", "渋谷", "https://www.tokyometro.jp/"},
        {"１３号線", "池袋", "https://www.tokyometro.jp/"},
        {"浅草線", "浅草", "https://www.kotsu.metro.tokyo.jp/subway/"},
        {"大江戸線", "六本木", "https://www.kotsu.metro.tokyo.jp/subway/"},
        {"L", "A", ""},  // a line the line table does not hold
    };
    for (const auto& c : cases) {
        harness.moveTo(QString::fromUtf8(c.line), QString::fromUtf8(c.station));
        const qsizetype before = opened().size();
        main->FadeButton5.onClick();
        // Only the requests after this click are compared, and an empty page expects none.
        const QStringList now = opened().mid(before);
        EXPECT_EQ(now, *c.page ? QStringList{QString::fromUtf8(c.page)} : QStringList()) << c.line;
    }
}

TEST_F(LinksTest, EveryLineOfTheLineTableHasAnOperatorWithAPage)
{
    // Each listed line must map through lineOperator to an operator whose site address is not
    // empty.
    for (const char* line :
         {"銀座線", "丸ノ内線", "丸ノ内分岐線", "日比谷線", "東西線", "千代田線", "千代田分岐線", "半蔵門線",
          "有楽町線", "有楽町新線", "南北線", "１３号線", "浅草線", "三田線", "新宿線", "大江戸線"})
        EXPECT_FALSE(product::operatorSiteUrl(lineOperator(QString::fromUtf8(line))).isEmpty()) << line;
}

TEST_F(LinksTest, TheUserGuideLiesBesideTheProgram)
{
    main->FadeButton4.onClick();
    EXPECT_EQ(opened(), QStringList{fixture.folder() + "/Readme.txt"});
}

TEST_F(LinksTest, InfoShowsTheInformationWindowModallyOnce)
{
    main->FadeButton0.onClick();
    main->FadeButton0.onClick();  // already showing
    const auto modal = harness.host->log().ofKind("modal");
    // The second click adds no modal request: there is one entry, and it names InfoForm1.
    ASSERT_EQ(modal.size(), 1);
    EXPECT_EQ(modal[0].fields["form"].toString(), "InfoForm1");
}

TEST_F(LinksTest, ALinkWithoutAnAddressIsDisabledSaysSoAndOpensNothing)
{
    TInfoForm1& info = *harness.program->InfoForm1;
    const struct {
        const QString& address;
        Control& label;
        Control& button;
        const char* prefix;
    } links[] = {
        {product::kSiteUrl, info.Label2, info.SpeedButton1, "url : "},
        {product::kSupportMail, info.Label3, info.SpeedButton3, "mail : "},
    };
    for (const auto& link : links) {
        // A link with an address is only checked to be enabled and to end its label with the
        // address. The rest of the loop covers a link without one.
        if (!link.address.isEmpty()) {
            EXPECT_TRUE(link.button.enabled());
            EXPECT_TRUE(link.label.caption().endsWith(link.address));
            continue;
        }
        EXPECT_FALSE(link.button.enabled()) << link.prefix;
        EXPECT_FALSE(link.button.look.handCursor) << link.prefix;
        EXPECT_TRUE(link.button.hint().contains(QString::fromUtf8("まだありません"))) << qPrintable(link.button.hint());
        EXPECT_EQ(link.label.caption(), QString::fromUtf8(link.prefix) + QString::fromUtf8("（未設定）"));
        // Clicked anyway, so the final check shows that a disabled link opens nothing.
        link.button.onClick();
    }
    // Links with an address are never clicked, so the list must be empty whatever the addresses
    // hold.
    EXPECT_EQ(opened(), QStringList());
}

}  // namespace
