// Every column the program reads, of the station row shown and of its line's
// train row, with each kind of bad value: of the wrong type, empty, NULL,
// huge, with control characters. Each value is written into a small real
// database and the program runs sixteen minutes of trains on it, then moves
// to a good station (see BadInput.h for what is checked).
//
// QUOREL_BADINPUT_REPORT=1 prints one line per value: the boxes it showed.

#include "BadInput.h"

#include <QElapsedTimer>

using namespace badinput;

namespace {

struct Column {
    const char* table;  // "station" or "Train"
    const char* name;
};

const QStringList kIntegerColumns = {"COLOR", "FLOOR", "CYAKU1", "HATU1", "CYAKU2", "HATU2"};

struct Value {
    const char* kind;
    QVariant value;
};

QString repeatToSize(const QString& piece, int size)
{
    QString s;
    s.reserve(size + piece.size());
    while (s.size() < size)
        s += piece;
    return s;
}

// A timetable of 100 kB: hour lines with a departure in every minute,
// over and over.
QString hugeTimetable()
{
    QStringList lines;
    for (int h = 5; h <= 28; ++h) {
        QString line = QString("%1:").arg(h % 24, 2, 10, QChar('0'));
        for (int m = 0; m < 60; ++m)
            line += QString(",東%1").arg(m, 2, 10, QChar('0'));
        lines << line;
    }
    return "西:西町,東:東町\r\n\r\n" + repeatToSize(lines.join("\r\n") + "\r\n", 100000);
}

QString hugeValue(const QString& column)
{
    if (column.startsWith("STRUCT"))
        return QString(100000, u'1');
    if (column.startsWith("ZIKOKU"))
        return hugeTimetable();
    if (column.startsWith("P_ZIKOKU")) {
        QStringList lines;
        for (int h = 0; h < 24; ++h) {
            QString line = QString("%1:").arg(h, 2, 10, QChar('0'));
            for (int m = 0; m < 60; ++m)
                line += QString(",%1").arg(m);
            lines << line;
        }
        return repeatToSize(lines.join("\r\n") + "\r\n", 100000);
    }
    if (column == "ZAHYO")
        return repeatToSize("100,", 100000);
    if (column == "RINSETU")
        return repeatToSize("C,", 20000);  // ten thousand adjacent stations, each looked up
    return QString(100000, u'駅');
}

const QString kControls = QString::fromUtf8("\x01\x02\t\r\n\x1b[31m\x7f") + QChar(0) + QStringLiteral("x\u0085\u2028");

QVector<Value> badValues(const QString& column, const QVariant& good)
{
    const QByteArray binary("\x93\x8c\x8b\x9e\xff\xfe\x00\x01\x80", 9);  // Shift-JIS, then bytes of no text
    if (kIntegerColumns.contains(column)) {
        return {
            {"wrong type: text", QStringLiteral("red")},
            {"wrong type: blob", binary},
            {"wrong type: fraction", 2.5},
            {"wrong type: full-width digit", QStringLiteral("１")},
            {"empty", QString("")},
            {"NULL", QVariant()},
            {"huge: 2^31", qint64(1) << 31},
            {"huge: -2^31-1", -(qint64(1) << 31) - 1},
            {"huge: 1e300", 1e300},
            {"huge: 100,000 digits", QString(100000, u'9')},
            {"control characters", QStringLiteral("1\x01")},
        };
    }
    return {
        {"wrong type: blob", binary},
        {"wrong type: number", 12345},
        {"empty", QString("")},
        {"NULL", QVariant()},
        {"huge", hugeValue(column)},
        {"control characters", kControls},
        {"control characters inside", good.toString().insert(good.toString().size() / 2, kControls)},
    };
}

// The box a bad value brings, a part of its text; empty: none at all.
QString expectedBox(const QString& column, const Value& bad)
{
    const QString kind = bad.kind;
    if (kIntegerColumns.contains(column))
        return kind == "NULL" || kind.endsWith("fraction") ? QString() : QStringLiteral("is not a valid integer value");
    if (column == "IMAGE")
        return QStringLiteral("Cannot open file");  // the picture named is not there, at each train
    // Segment codes and door positions must be digits: a number is fine.
    if ((column.startsWith("STRUCT") || column == "ZAHYO")
        && (kind.startsWith("wrong type: blob") || kind.startsWith("control")))
        return QStringLiteral("is not a valid integer value");
    return {};
}

class BadColumnTest : public ::testing::TestWithParam<Column> {};

}  // namespace

TEST_P(BadColumnTest, EveryKindOfBadValueShowsAtMostABoxAndLosesNothing)
{
    const Column column = GetParam();
    const bool station = QString(column.table) == "station";
    const Row good = station ? goodStationB() : goodTrainL();
    const bool report = qEnvironmentVariableIsSet("QUOREL_BADINPUT_REPORT");
    for (const Value& bad : badValues(column.name, good.value(column.name))) {
        SCOPED_TRACE(std::string(column.name) + ": " + bad.kind);
        StationFixture fixture;
        Row stationB = goodStationB();
        Row trainL = goodTrainL();
        (station ? stationB : trainL)[column.name] = bad.value;
        buildNetwork(fixture, stationB, trainL);
        writeFile(fixture.path("I_Quorel.ini"), kSettings);

        QElapsedTimer clock;
        clock.start();
        ProgramRun run(fixture);
        const Outcome outcome = run.run();
        if (report)
            std::printf("%s.%s | %s | %lld ms | %s\n", column.table, column.name, bad.kind,
                        static_cast<long long>(clock.elapsed()), qPrintable(outcome.summary()));
        expectNoStormAndNothingLost(outcome);
        const QString box = station || QString(column.name) != "ROSEN_J" ? expectedBox(column.name, bad)
                                                                         : QStringLiteral("Train/.dat");
        if (box.isEmpty()) {
            EXPECT_TRUE(outcome.boxes.isEmpty()) << outcome.summary().toStdString();
        } else {
            ASSERT_FALSE(outcome.boxes.isEmpty());
            EXPECT_TRUE(outcome.boxes[0].contains(box)) << outcome.boxes[0].toStdString();
        }
    }
}

namespace {

std::vector<Column> everyColumnRead()
{
    std::vector<Column> columns;
    static std::vector<QByteArray> names;
    names.reserve(64);
    for (const QString& c : stationColumns()) {
        names.push_back(c.toLatin1());
        columns.push_back({"station", names.back().constData()});
    }
    for (const QString& c : trainColumns()) {
        names.push_back(c.toLatin1());
        columns.push_back({"Train", names.back().constData()});
    }
    return columns;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryColumn, BadColumnTest, ::testing::ValuesIn(everyColumnRead()),
                         [](const ::testing::TestParamInfo<Column>& info) {
                             return std::string(info.param.table) + "_" + info.param.name;
                         });
