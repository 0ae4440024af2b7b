// 表参道 on the real network through the probe, on the day types: a Friday
// night runs Friday's weekday trains, a Saturday and a national holiday the
// Saturday/holiday ones (as published: 278 trains towards 渋谷, 209 of the
// 半蔵門線 towards 押上), a Monday the weekday ones again.

#include "support/Paths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QJsonObject probeOmotesando(const char* date, const char* at)
{
    QProcess probe;
    probe.start(
        probePath(),
        {"--program-folder", programFolder(), "--line", "銀座線", "--station", "表参道", "--at", at, "--date", date});
    EXPECT_TRUE(probe.waitForFinished(60000));
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
}

}  // namespace

TEST(DayTypes, OmotesandoOnAFridayNightASaturdayAndANationalHoliday)
{
    const struct {
        const char* when;
        const char* date;
        const char* at;
        const char* dayType;
        const char* database;
        int towardsShibuya;  // slot 2
        int hanzomon;        // slot 4
        const char* board4;  // slot 4's next two departures
        const char* board4second;
    } cases[] = {
        {"Friday night (Saturday 00:10)", "2026-11-07", "00:10:00", "weekday", "network.db", 327, 289, "00:14 清澄白河",
         ""},
        {"Saturday morning", "2026-11-07", "08:00:00", "holiday", "network-holiday.db", 278, 209, "08:04 押上",
         "08:09 押上"},
        {"文化の日, a Tuesday", "2026-11-03", "08:00:00", "holiday", "network-holiday.db", 278, 209, "08:04 押上",
         "08:09 押上"},
        {"Monday morning", "2026-11-09", "08:00:00", "weekday", "network.db", 327, 289, "08:02 準急 久喜",
         "08:04 清澄白河"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        const QJsonObject state = probeOmotesando(c.date, c.at);
        const QJsonObject day = state["day"].toObject();
        EXPECT_EQ(day["dayType"].toString(), c.dayType);
        EXPECT_EQ(day["database"].toString(), c.database);
        const QJsonObject lists = state["lists"].toObject();
        EXPECT_EQ(lists["Memo2_1"].toArray().size(), c.towardsShibuya);
        EXPECT_EQ(lists["Memo4_1"].toArray().size(), c.hanzomon);
        const QJsonObject controls = state["controls"].toObject();
        EXPECT_EQ(controls["Info08_3"].toObject()["caption"].toString(), QString::fromUtf8(c.board4));
        EXPECT_EQ(controls["Info08_4"].toObject()["caption"].toString(), QString::fromUtf8(c.board4second));
        // The timetable's own title line names the day.
        const QString title = state["row"].toObject()["ZIKOKU4"].toString().split("\r\n").value(1);
        EXPECT_EQ(title, QString("表参道 %1 時刻表4").arg(QString(c.dayType) == "holiday" ? "土休日" : "平日"));
        for (const QJsonValue& event : state["events"].toArray())
            EXPECT_NE(event.toObject()["kind"].toString(), "error")
                << event.toObject()["message"].toString().toStdString();
    }
}
