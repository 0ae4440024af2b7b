#include "hosts/real/Readings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// What the Japanese voice is handed: names only where they stand whole,
// the longest first, the fragments' own words wherever they stand, and no
// blank that only adds a pause.
TEST(ReadingsTest, WholeNamesLongestFirstAndTheFragmentsWords)
{
    Readings r;
    r.add(QStringLiteral("渋谷"), QStringLiteral("シブヤ"));
    r.add(QStringLiteral("新宿"), QStringLiteral("シンジュク"));
    r.add(QStringLiteral("新宿三丁目"), QStringLiteral("シンジュクサンチョーメ"));
    r.add(QStringLiteral("春日"), QStringLiteral("カスガ"));
    r.add(QStringLiteral("都庁前"), QStringLiteral("トチョーマエ"));
    r.add(QStringLiteral("急行"), QStringLiteral("キューコー"));
    r.add(QStringLiteral("元町・中華街"), QStringLiteral("モトマチチューカガイ"));
    r.add(QStringLiteral("笹塚"), QStringLiteral("ササヅカ"));
    r.add(QStringLiteral("市ケ谷"), QStringLiteral("イチガヤ"));
    r.add(QStringLiteral("行徳"), QStringLiteral("ギョートク"));
    r.add(QStringLiteral("東急東横線"), QStringLiteral("トーキュートーヨコセン"));
    const struct {
        const char* text;
        const char* spoken;
    } cases[] = {
        {"渋谷行き", "シブヤユキ"},
        {"まもなく、3番線に。渋谷行き、電車が、到着します。", "まもなく、3番線に。シブヤユキ、電車が、到着します。"},
        {"3番線の電車は、新宿三丁目ゆきです。", "3番線の電車は、シンジュクサンチョーメゆきです。"},
        {"新宿行き", "シンジュクユキ"},
        // Never a name inside a longer one: 北春日部 is not キタ・カスガ・ブ.
        {"北春日部行き", "北春日部ユキ"},
        {"春日行き", "カスガユキ"},
        {"新宿御苑前行き", "新宿御苑前ユキ"},
        {"西新宿", "西新宿"},
        {"行徳行き", "ギョートクユキ"},
        {"3番線に到着する電車は、とうえき止まりです。", "3番線に到着する電車は、トーエキドマリです。"},
        {"急行 元町・中華街行き", "キューコー モトマチチューカガイユキ"},
        {"JR線、東急東横線は、お乗換です。", "JR線、トーキュートーヨコセンは、お乗換です。"},
        // The ideographic space before some stored names: no pause of its own.
        {"　都庁前。　都庁前。足元にご注意ください。", "トチョーマエ。トチョーマエ。足元にご注意ください。"},
        {"都庁前　", "トチョーマエ"},
        // The data's other spellings of one name.
        {"笹\uFA10行き", "ササヅカユキ"},
        {"市ヶ谷行き", "イチガヤユキ"},
        {"", ""},
        {"Shibuya", "Shibuya"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.japanese(QString::fromUtf8(c.text)), QString::fromUtf8(c.spoken)) << c.text;
}

// The table of the network: one reading per name, said as written (long
// vowels as ー, no blank, no pause mark inside a single name), and every
// station's English name with its reading.
TEST(ReadingsTest, TheNetworkTable)
{
    const QString path = QStringLiteral(QUOREL_TEST_SOURCE_DIR "/data/network/readings.tsv");
    Readings r;
    ASSERT_TRUE(r.load(path));
    EXPECT_GT(r.size(), 360);
    EXPECT_EQ(r.japanese(QStringLiteral("和光市行き")), QStringLiteral("ワコーシユキ"));
    EXPECT_EQ(r.japanese(QStringLiteral("京橋")), QStringLiteral("キョーバシ"));
    EXPECT_EQ(r.japanese(QStringLiteral("明治神宮前")), QStringLiteral("メージジングーマエ"));
    EXPECT_EQ(r.japanese(QStringLiteral("押上")), QStringLiteral("オシアゲ"));
    EXPECT_EQ(r.japanese(QStringLiteral("北春日部行き")), QStringLiteral("キタカスカベユキ"));

    QFile table(path);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QString& line : QString::fromUtf8(table.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        ASSERT_EQ(f.size(), 3) << line.toStdString();
        const QString& reading = f[1];
        for (QChar c : reading) {
            // Katakana and ー only; 、 only between two names (箱根湯本・片瀬江ノ島).
            EXPECT_TRUE((c >= u'ァ' && c <= u'ヶ') || c == u'ー' || (c == u'、' && f[0].contains(u'・')))
                << line.toStdString();
        }
        EXPECT_FALSE(reading.contains(QStringLiteral("ョウ")) || reading.contains(QStringLiteral("オウ"))
                     || reading.contains(QStringLiteral("コウ")) || reading.contains(QStringLiteral("ュウ")))
            << "a long vowel written as two: " << line.toStdString();
    }

    QFile stations(QStringLiteral(QUOREL_TEST_SOURCE_DIR "/data/network/stations.tsv"));
    ASSERT_TRUE(stations.open(QIODevice::ReadOnly | QIODevice::Text));
    QSet<QString> latin;
    for (const Readings::Latin& l : r.latinNames())
        latin.insert(l.spelling);
    int checked = 0;
    for (const QString& line : QString::fromUtf8(stations.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        if (line.startsWith(u'#') || f.size() < 3)
            continue;
        EXPECT_TRUE(latin.contains(f[2])) << f[2].toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 288);
}

TEST(ReadingsTest, AMissingOrOddFileKeepsTheWords)
{
    Readings r;
    EXPECT_FALSE(r.load(QStringLiteral("/nonexistent/readings.tsv")));
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("r.tsv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A name without a reading, a reading without a name, an English-only row.
    f.write("# comment\n#NAME\tKANA\tLATIN\n\n\xE6\xB8\x8B\xE8\xB0\xB7\n\t\xE3\x82\xA2\n-\t\xE3\x82\xA2\tA\n");
    f.close();
    EXPECT_TRUE(r.load(f.fileName()));
    EXPECT_EQ(r.japanese(QStringLiteral("渋谷行き")), QStringLiteral("渋谷ユキ"));
    ASSERT_EQ(r.latinNames().size(), 1);
    EXPECT_EQ(r.latinNames()[0].spelling, QStringLiteral("A"));
    QFile headless(dir.filePath(QStringLiteral("headless.tsv")));
    ASSERT_TRUE(headless.open(QIODevice::WriteOnly));
    headless.write(
        "\xE6\xB8\x8B\xE8\xB0\xB7\t\xE3\x82\xB7\xE3\x83\x96\xE3\x83\xA4\n");  // 渋谷 シブヤ without column names
    headless.close();
    EXPECT_FALSE(r.load(headless.fileName()));
    EXPECT_EQ(r.japanese(QStringLiteral("渋谷行き")), QStringLiteral("渋谷ユキ"));
}

}  // namespace
