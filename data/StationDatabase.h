#pragma once
// The station database: one SQLite file holding the tables `station` and
// `Train`. The program only reads it, so it is opened read-only and a missing
// file is an error, never a new empty database.

#include <QSqlDatabase>
#include <QString>

class StationDatabase {
public:
    explicit StationDatabase(QString filePath);
    ~StationDatabase();
    StationDatabase(const StationDatabase&) = delete;
    StationDatabase& operator=(const StationDatabase&) = delete;

    const QString& filePath() const { return m_filePath; }
    // Another file from now on: the open connection closes, the next use
    // opens the new file.
    void setFilePath(const QString& filePath);

    // The open connection; opens it on first use. Raises DatabaseError.
    QSqlDatabase connection();

    // True when the open connection no longer reads a whole station
    // database: the file was replaced, truncated or rewritten since it was
    // opened, or its tables cannot be read. (Not open: false.)
    bool stale();

private:
    struct Identity {
        qint64 device = -1;
        qint64 inode = -1;
        qint64 size = -1;
        qint64 modifiedNs = -1;
        bool operator==(const Identity&) const = default;
    };
    Identity identity() const;

    QString m_filePath;
    QString m_connectionName;
    Identity m_opened;
};
