/*
 * Opens the station SQLite file read-only under a connection name of its own and reopens it on
 * demand. connection() returns the open connection, or records the file's identity (device, inode,
 * size, modification time) and then opens it. stale() compares the file's current identity with
 * that record and probes for both tables. setFilePath() closes the connection so that the next
 * connection() call opens the new file; the destructor closes the connection and removes its name.
 */
#include "data/StationDatabase.h"

#include "core/Failure.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <sys/stat.h>

namespace {
// Each instance takes the next number, giving names such as "quorel-0" and "quorel-1", so two
// instances never share a Qt connection.
QAtomicInt connectionCounter;
}

StationDatabase::StationDatabase(QString filePath)
    : m_filePath(std::move(filePath))
    , m_connectionName(QStringLiteral("quorel-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

StationDatabase::~StationDatabase()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        // The handle is fetched without opening it (false) and closed before its name leaves Qt's
        // registry.
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

void StationDatabase::setFilePath(const QString& filePath)
{
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::database(m_connectionName, false).close();
    m_filePath = filePath;
}

QSqlDatabase StationDatabase::connection()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            return db;
    }
    const QFileInfo file(m_filePath);
    // Checked before opening, so a missing file raises an error that names the path rather than
    // the driver's text.
    if (!file.isFile())
        throw DatabaseError(QStringLiteral("Cannot open the station database '%1': the file does not exist.")
                                .arg(QDir::toNativeSeparators(m_filePath)));
    // After setFilePath() or a failed open the name is still registered, so it is reused rather
    // than added twice.
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
        ? QSqlDatabase::database(m_connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!db.isValid())
        throw DatabaseError(QStringLiteral("Cannot open the station database: the SQLite driver is not available."));
    db.setDatabaseName(m_filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    // The identity is taken before the open, so a file replaced during the open leaves stale()
    // true.
    m_opened = identity();
    if (!db.open())
        throw DatabaseError(QStringLiteral("Cannot open the station database '%1': %2")
                                .arg(QDir::toNativeSeparators(m_filePath), db.lastError().text()));
    return db;
}

StationDatabase::Identity StationDatabase::identity() const
{
    struct stat st;
    // On failure every field stays -1; st_mtim holds the modification time in seconds plus
    // nanoseconds.
    if (::stat(QFile::encodeName(m_filePath).constData(), &st) != 0)
        return {};
    return {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool StationDatabase::stale()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return false;
    // A replaced, truncated or rewritten file shows here before any query is run.
    if (identity() != m_opened)
        return true;
    QSqlQuery probe(db);
    return !probe.exec(QStringLiteral(
               "SELECT count(*) FROM sqlite_master WHERE type='table' AND lower(name) IN ('station','train')"))
        || !probe.next() || probe.value(0).toInt() < 2;
}
