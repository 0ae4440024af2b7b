/*
 * Builds small SQLite station databases for tests from rows kept in memory. addStation and
 * addTrain collect rows; write deletes the database file, recreates the station and Train tables
 * with every column of stationColumns and trainColumns, and inserts the rows in the order they
 * were added. Pictures, sounds and the settings file go straight into the same temporary folder.
 * Each database access goes through withDatabase, which opens its own uniquely named connection,
 * runs the work and removes the connection again, so calls can follow one another in any number.
 */
#include "support/StationFixture.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <functional>
#include <stdexcept>

namespace {

// Numbers connection names; fetchAndAddRelaxed hands each call a distinct value, even across
// threads.
QAtomicInt counter;

// Columns created as INTEGER and bound as 0 when a row leaves them out; every other column is TEXT
// and bound as an empty string.
const QStringList kIntegerColumns = {QStringLiteral("COLOR"), QStringLiteral("FLOOR"),  QStringLiteral("CYAKU1"),
                                     QStringLiteral("HATU1"), QStringLiteral("CYAKU2"), QStringLiteral("HATU2")};

// Turns a failed SQL step into an exception with the driver's error text, so a test stops at the
// first bad statement.
void check(bool ok, const QSqlQuery& query)
{
    if (!ok)
        throw std::runtime_error(query.lastError().text().toStdString());
}

}  // namespace

const QStringList& stationColumns()
{
    // Built once on first call; this order is both the CREATE TABLE column order and the order of
    // the positional INSERT values.
    static const QStringList columns
        = QStringLiteral(
              "ROSEN_J ROSEN_E EKI_J EKI_E STA_NO COLOR FLOOR ADDRESS URL1 RINSETU HOME STRUCT1 STRUCT2 HOMEN1 HOMEN2 "
              "NORIBA1 NORIBA2 ZIKOKU1 ZIKOKU2 ZIKOKU3 ZIKOKU4 P_ZIKOKU1 P_ZIKOKU2 P_ZIKOKU3 P_ZIKOKU4 END CYAKU1 HATU1 "
              "CYAKU2 HATU2 RENRAKU_J RENRAKU_E")
              .split(u' ');
    return columns;
}

const QStringList& trainColumns()
{
    static const QStringList columns = QStringLiteral("ROSEN_J IMAGE TYPE SOUND ZAHYO").split(u' ');
    return columns;
}

StationFixture::StationFixture() = default;

void StationFixture::addStation(const Row& row)
{
    m_stations.append(row);
}

void StationFixture::addTrain(const Row& row)
{
    m_trains.append(row);
}

void StationFixture::clearRows()
{
    m_stations.clear();
    m_trains.clear();
}

// Image files are BMP data despite the .dat suffix. TYPE derives from the image name, e.g. image
// "t" gives TYPE "t type".
void StationFixture::addTrainWithPictures(const QString& line, const QString& image, int width, const QString& doors,
                                          const QString& sound)
{
    addTrain({{"ROSEN_J", line},
              {"IMAGE", image},
              {"TYPE", image + QStringLiteral(" type")},
              {"SOUND", sound},
              {"ZAHYO", doors}});
    // QImage::save does not create folders, so Train/Door must exist first.
    QDir(m_dir.path()).mkpath(QStringLiteral("Train/Door"));
    QImage picture(width, 58, QImage::Format_RGB32);
    picture.fill(qRgb(0, 90, 200));
    picture.save(path(QStringLiteral("Train/%1.dat").arg(image)), "BMP");
    // Eleven frames, n from 0 through 10 inclusive.
    for (int n = 0; n <= 10; ++n) {
        QImage frame(18, 26, QImage::Format_RGB32);
        frame.fill(qRgb(n, n, n));
        frame.save(path(QStringLiteral("Train/Door/%1_%2.dat").arg(image).arg(n)), "BMP");
    }
}

void StationFixture::addSounds(const QStringList& names)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("Sound"));
    for (const QString& name : names) {
        QFile file(path(QStringLiteral("Sound/") + name));
        // Opening for writing creates the file with zero bytes; the QFile closes it at the end of
        // each pass.
        file.open(QIODevice::WriteOnly);
    }
}

void StationFixture::withDatabase(const std::function<void(QSqlQuery&)>& work, const QString& fileName)
{
    // A distinct name per call, so repeated or overlapping calls never share a registered
    // connection.
    const QString name = QStringLiteral("fixture-%1").arg(counter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path(fileName));
        // SQLite creates the file if it does not exist yet; a failed open throws with the driver's
        // text.
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery query(db);
        work(query);
        db.close();
    }
    // Only after the inner scope has destroyed db and query: Qt warns and keeps the connection in
    // use if a QSqlDatabase or QSqlQuery still refers to it.
    QSqlDatabase::removeDatabase(name);
}

void StationFixture::exec(const QString& sql)
{
    withDatabase([&](QSqlQuery& query) { check(query.exec(sql), query); });
}

void StationFixture::write(const QString& fileName)
{
    // Starting from no file keeps CREATE TABLE from failing on tables left by an earlier write.
    QFile::remove(path(fileName));
    withDatabase(
        [&](QSqlQuery& query) {
            auto create = [&](const QString& table, const QStringList& columns) {
                QStringList defs;
                for (const QString& c : columns)
                    defs.append(c
                                + (kIntegerColumns.contains(c) ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT")));
                // Example: COLOR becomes "COLOR INTEGER", ROSEN_J becomes "ROSEN_J TEXT".
                check(query.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(u','))), query);
            };
            create(QStringLiteral("station"), stationColumns());
            create(QStringLiteral("Train"), trainColumns());
            auto insert = [&](const QString& table, const QStringList& columns, const QVector<Row>& rows) {
                for (const Row& row : rows) {
                    QStringList marks;
                    for (int i = 0; i < columns.size(); ++i)
                        marks.append(QStringLiteral("?"));
                    // One placeholder per column, e.g. "?,?,?,?,?" for the five Train columns.
                    check(query.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(u','))),
                          query);
                    // Every column is bound in column order, so a partial row still fills all
                    // placeholders; row keys that are not columns are ignored.
                    for (const QString& c : columns) {
                        if (row.contains(c))
                            query.addBindValue(row.value(c));
                        else
                            query.addBindValue(kIntegerColumns.contains(c) ? QVariant(0) : QVariant(QString()));
                    }
                    check(query.exec(), query);
                }
            };
            insert(QStringLiteral("station"), stationColumns(), m_stations);
            insert(QStringLiteral("Train"), trainColumns(), m_trains);
        },
        fileName);
}

void StationFixture::writeSettings(const QStringList& lines)
{
    QFile file(path(QStringLiteral("I_Quorel.ini")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the settings file");
    // Lines joined by newlines plus a final newline, e.g. {"[SET]", "A=1"} gives "[SET]\nA=1\n".
    file.write(lines.join(u'\n').toUtf8() + '\n');
}

QString StationFixture::readSettings() const
{
    QFile file(path(QStringLiteral("I_Quorel.ini")));
    // An empty string when the file cannot be opened, e.g. before writeSettings.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void addIslandLine(StationFixture& fixture, const Row& timetables)
{
    Row b{{QStringLiteral("EKI_E"), QStringLiteral("Bee")}, {QStringLiteral("ROSEN_E"), QStringLiteral("Test Line")},
          {QStringLiteral("HOME"), QStringLiteral("島1")},  {QStringLiteral("STRUCT1"), QStringLiteral("0111111119")},
          {QStringLiteral("NORIBA1"), QStringLiteral("1")}, {QStringLiteral("NORIBA2"), QStringLiteral("2")}};
    // QMap::insert replaces, so a key in both maps takes the timetables' value.
    for (auto it = timetables.begin(); it != timetables.end(); ++it)
        b.insert(it.key(), it.value());
    // Stored order A, B, C is the row order of the table; the train is 600 px wide with door
    // frames at 100 and 400.
    fixture.addStation(
        stationRow(QStringLiteral("L"), QStringLiteral("A"), {{QStringLiteral("EKI_E"), QStringLiteral("Ay")}}));
    fixture.addStation(stationRow(QStringLiteral("L"), QStringLiteral("B"), b));
    fixture.addStation(
        stationRow(QStringLiteral("L"), QStringLiteral("C"), {{QStringLiteral("EKI_E"), QStringLiteral("Cee")}}));
    fixture.addTrainWithPictures(QStringLiteral("L"), QStringLiteral("t"), 600, QStringLiteral("100,400"),
                                 QStringLiteral("t"));
}

Row stationRow(const QString& line, const QString& station, const Row& extra)
{
    Row row{{QStringLiteral("ROSEN_J"), line}, {QStringLiteral("EKI_J"), station}};
    // Keys in extra override the line and station given, since insert replaces.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}
