// The map and the platform agree: the trains the map shows arriving at a
// station in a minute are the trains the platform sends in on its tracks in
// that minute (same data, same moved departures), run by the probe on the
// built weekday database.
#include "support/Paths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QJsonObject probe(const QString& line, const QString& station, const QString& at, int advance)
{
    QProcess p;
    p.start(probePath(),
            {"--program-folder", programFolder(), "--line", line, "--station", station, "--at", at, "--advance",
             QString::number(advance)});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Trains of the line the map shows standing at the station (those ending
// their run there left out: the platform's terminal list has no
// destinations), by train number: kind and destination as the board shows them.
std::map<QString, QString> standing(const QJsonObject& state, const QString& line, const QString& station)
{
    std::map<QString, QString> trains;
    for (const QJsonValue& v : state["windows"]["MapForm1"]["trains"].toArray()) {
        const QJsonObject t = v.toObject();
        if (t["line"] != line || t["from"] != station || t["to"] != station || t["destination"] == station)
            continue;
        const QString kind = t["kind"].toString();
        trains[t["train"].toString()] = (kind == u"普通" ? QString() : kind + u' ') + t["destination"].toString();
    }
    return trains;
}

}  // namespace

TEST(MapAndPlatform, TheTrainsArrivingOnTheMapAreTheTrainsSentInOnThePlatform)
{
    const struct {
        const char* line;
        const char* station;
        const char* minute;  // the trains sent in then
        const char* before;  // a second before that minute, to start the probe
        const char* why;
    } cases[] = {
        {"銀座線", "銀座", "08:14", "08:13:58", "the rush, both tracks"},
        {"丸ノ内線", "新宿", "09:26", "09:25:58", "a departure moved a minute later (09:27, real 09:26)"},
        {"半蔵門線", "清澄白河", "08:18", "08:17:58", "a departure moved three minutes later (08:19, real 08:16)"},
        {"浅草線", "泉岳寺", "07:16", "07:15:58", "a departure moved to the other track (07:17 on slot 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + ' ' + c.station + ' ' + c.minute + ": " + c.why);
        const QString minute = QString::fromUtf8(c.minute);
        // The map at 15 s into the minute, before anything sent in then
        // halts, and at 45 s, after; the platform from the second before.
        const QJsonObject early = probe(c.line, c.station, minute + ":15", 0);
        const QJsonObject late = probe(c.line, c.station, c.before, 47);
        std::map<QString, QString> arrived = standing(late, c.line, c.station);
        for (const auto& [train, text] : standing(early, c.line, c.station))
            arrived.erase(train);
        QStringList onMap;
        for (const auto& [train, text] : arrived)
            onMap.append(text);

        QStringList onPlatform;
        const QJsonObject lists = late["lists"].toObject();
        for (int slot = 1; slot <= 4; ++slot) {
            for (const QJsonValue& v : lists[QStringLiteral("Memo%1_1").arg(slot)].toArray()) {
                const QString entry = v.toString();  // "08:14-08:15 準急 久喜"
                if (!entry.startsWith(minute))
                    continue;
                onPlatform.append(entry.mid(12));
            }
        }
        onMap.sort();
        onPlatform.sort();
        EXPECT_FALSE(onPlatform.isEmpty());
        EXPECT_EQ(onMap.join(u'|').toStdString(), onPlatform.join(u'|').toStdString());
    }
}
