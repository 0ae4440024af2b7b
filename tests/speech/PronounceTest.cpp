// Every name the announcements say, through quorel-probe --pronounce: what
// the voices make of it after every correction the program applies.

#include "hosts/real/KanaPhones.h"
#include "hosts/real/Readings.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

QStringList pronounce(const QString& voice, const QStringList& lines)
{
    QProcess probe;
    probe.start(probePath(),
                {QStringLiteral("--program-folder"), programFolder(), QStringLiteral("--pronounce"), voice});
    probe.write((lines.join(u'\n') + u'\n').toUtf8());
    probe.closeWriteChannel();
    EXPECT_TRUE(probe.waitForFinished(120000));
    EXPECT_EQ(probe.exitCode(), 0);
    QStringList out = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n');
    if (!out.isEmpty() && out.back().isEmpty())
        out.removeLast();
    EXPECT_EQ(out.size(), lines.size());
    while (out.size() < lines.size())
        out << QString();
    return out;
}

// A reading as the voice says it: a long vowel is its vowel twice (オー and
// オオ sound the same, オウ does not), ヅ ヂ ヲ are ズ ジ オ.
QString sounds(const QString& kana)
{
    static const QHash<QChar, QChar> vowelOf = [] {
        QHash<QChar, QChar> h;
        const char16_t* rows[][2] = {{u"アカガサザタダナハバパマヤラワァャ", u"ア"},
                                     {u"イキギシジチヂニヒビピミリィ", u"イ"},
                                     {u"ウクグスズツヅヌフブプムユルゥュヴ", u"ウ"},
                                     {u"エケゲセゼテデネヘベペメレェ", u"エ"},
                                     {u"オコゴソゾトドノホボポモヨロヲォョ", u"オ"}};
        for (const auto& row : rows) {
            for (const char16_t* c = row[0]; *c; ++c)
                h.insert(QChar(*c), QChar(row[1][0]));
        }
        return h;
    }();
    QString out;
    for (QChar c : kana) {
        if (c == u'ヅ')
            c = u'ズ';
        else if (c == u'ヂ')
            c = u'ジ';
        else if (c == u'ヲ')
            c = u'オ';
        else if (c == u'ー' && !out.isEmpty())
            c = vowelOf.value(out.back(), c);
        out += c;
    }
    return out;
}

// The names of the built network: the stations, every legend entry of the
// departure boards (destinations and kinds of train) and the lines one can
// change to.
struct NetworkNames {
    QSet<QString> stations, legends, transfers;
};

NetworkNames networkNames()
{
    NetworkNames names;
    QTemporaryDir copy;
    const QString db = copy.filePath(QStringLiteral("network.db"));
    EXPECT_TRUE(QFile::copy(programFolder() + QStringLiteral("/network.db"), db));
    {
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("names"));
        sql.setDatabaseName(db);
        EXPECT_TRUE(sql.open());
        QSqlQuery q(QStringLiteral("SELECT EKI_J, RENRAKU_J, ZIKOKU1, ZIKOKU2, ZIKOKU3, ZIKOKU4 FROM station"), sql);
        while (q.next()) {
            names.stations.insert(q.value(0).toString().remove(u'\u3000'));
            for (const QString& t : q.value(1).toString().split(u'、', Qt::SkipEmptyParts))
                names.transfers.insert(t);
            for (int k = 2; k < 6; ++k) {
                // The first line of a timetable field is its legend: code:text,...
                for (const QString& entry : q.value(k).toString().section(QStringLiteral("\r\n"), 0, 0).split(u',')) {
                    const QString text = entry.section(u':', 1);
                    if (!text.isEmpty())
                        names.legends.insert(text);
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("names"));
    return names;
}

Readings networkReadings()
{
    Readings r;
    EXPECT_TRUE(r.load(programFolder() + QStringLiteral("/Voice/readings.tsv")));
    return r;
}

// Each station as the arrival announcement says it, each destination and
// kind as the approach says it (行き), each line one changes to: read as
// its reading, every long vowel long, no pause inside it.
TEST(PronounceTest, EveryNameInJapanese)
{
    const NetworkNames names = networkNames();
    ASSERT_GT(names.stations.size(), 200);
    ASSERT_GT(names.legends.size(), 140);
    ASSERT_GT(names.transfers.size(), 30);
    const Readings readings = networkReadings();
    struct Case {
        QString name, line, after;
    };
    QVector<Case> cases;
    for (const QString& n : names.stations)
        cases.push_back({n, n + u'。', QStringLiteral("、")});
    for (const QString& n : names.legends)
        cases.push_back({n, n + QStringLiteral("行き"), QStringLiteral("ユキ")});
    for (const QString& n : names.transfers)
        cases.push_back({n, n + u'、', QStringLiteral("、")});
    QStringList lines;
    for (const Case& c : cases)
        lines << c.line;
    const QStringList said = pronounce(QStringLiteral("1041"), lines);
    int misread = 0;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        // The table's reading: what the engine hands the voice for the name alone.
        const QString reading = readings.japanese(cases[i].name);
        const bool isKana = std::all_of(reading.begin(), reading.end(),
                                        [](QChar c) { return (c >= u'ァ' && c <= u'ヶ') || c == u'ー' || c == u'、'; });
        EXPECT_TRUE(isKana) << "no reading: " << cases[i].name.toStdString();
        if (sounds(said[i]) != sounds(reading) + cases[i].after) {
            ++misread;
            ADD_FAILURE() << cases[i].line.toStdString() << ": " << said[i].toStdString() << ", not "
                          << reading.toStdString();
        }
    }
    EXPECT_EQ(misread, 0) << "of " << cases.size();

    // The four the voice got wrong, and long vowels it split, as they sound.
    const struct {
        const char* text;
        const char* said;
    } known[] = {
        {"北春日部行き", "キタカスカベユキ"},
        {"成城学園前行き", "セージョーガクエンマエユキ"},
        {"笹塚行き", "ササズカユキ"},
        {"印西牧の原行き", "インザイマキノハラユキ"},
        {"京橋。", "キョーバシ、"},
        {"王子神谷行き", "オージカミヤユキ"},
        {"神保町。", "ジンボーチョー、"},
        {"和光市行き", "ワコーシユキ"},
        {"　明治神宮前。　明治神宮前。", "メージジングーマエ、メージジングーマエ、"},
        {"押上行き", "オシアゲユキ"},
    };
    QStringList knownLines;
    for (const auto& k : known)
        knownLines << QString::fromUtf8(k.text);
    const QStringList knownSaid = pronounce(QStringLiteral("1041"), knownLines);
    for (qsizetype i = 0; i < knownLines.size(); ++i)
        EXPECT_EQ(sounds(knownSaid[i]), sounds(QString::fromUtf8(known[i].said))) << known[i].text;
}

QStringList words(const QString& phones)
{
    QStringList out = phones.split(u' ', Qt::SkipEmptyParts);
    out.removeAll(QStringLiteral("pau"));
    return out;
}

// Every name of the English texts (the stations, the neighbours beyond the
// subway, the line names' words) and the destinations, through Festival:
// the phones of its reading, its last vowel included.
TEST(PronounceTest, EveryNameInEnglish)
{
    const Readings readings = networkReadings();
    QStringList lines;
    QStringList kana;
    QSet<QString> seen;
    for (const Readings::Latin& l : readings.latinNames()) {
        if (seen.contains(l.spelling))
            continue;
        seen.insert(l.spelling);
        lines << l.spelling + u'.';
        kana << l.reading;
    }
    ASSERT_GT(lines.size(), 300);
    const QStringList festival = pronounce(QStringLiteral("1033"), lines);
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(words(festival[i]), KanaPhones::festivalPhones(kana[i])) << lines[i].toStdString();
    const QStringList espeak = pronounce(QStringLiteral("2057"), lines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString said = espeak[i];
        said.remove(u' ').remove(u';');
        EXPECT_EQ(said, KanaPhones::espeakPhonemes(kana[i], false)) << lines[i].toStdString();
    }

    // The texts' own words, as the voices say them.
    const QStringList texts = {
        QStringLiteral("Transfers to the JR Lines and the Ginza Line."),
        QStringLiteral("Thank you for using No.13 Line"),
        QStringLiteral(
            "Tochomae. Tochomae. Stand clear ofthe openning doors and watch your step. thank you for using Oedo Line"),
    };
    const QStringList said = pronounce(QStringLiteral("1033"), texts);
    EXPECT_TRUE(said[0].contains(QStringLiteral("dh ax jh ey aa r l ay n z"))) << said[0].toStdString();
    EXPECT_TRUE(said[1].contains(QStringLiteral("n ah m b er th er t iy n"))) << said[1].toStdString();
    EXPECT_TRUE(said[2].contains(QStringLiteral("k l ih r ah v dh ax ow p"))) << said[2].toStdString();
    // A sentence ends before "Thank you": a pause.
    EXPECT_TRUE(said[2].contains(QStringLiteral("s t eh p pau pau th ae ng k"))) << said[2].toStdString();
    EXPECT_TRUE(said[2].startsWith(QStringLiteral("pau t ow ch ow m aa eh pau pau t ow ch ow m aa eh pau")))
        << said[2].toStdString();
}

TEST(PronounceTest, AWrongVoiceIsRefused)
{
    QProcess probe;
    probe.start(probePath(), {QStringLiteral("--pronounce"), QStringLiteral("1042")});
    probe.closeWriteChannel();
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 2);
    EXPECT_TRUE(probe.readAllStandardError().contains("1041"));
}

}  // namespace
