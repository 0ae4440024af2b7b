#pragma once
// Writes a file whole or not at all. QSaveFile alone is not enough on
// Qt 6.4: a buffered write that fails (a full disk) still lets commit()
// rename the short temporary file over the original. Here every write and
// the final flush are checked, the new file is written beside the target
// and renamed over it only when all of it reached the disk. A link at the
// target is replaced by the new file, never written through; a folder that
// refuses the new file leaves the old one as it was (no truncating in place).

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryFile>

#include <memory>

class CheckedSave {
public:
    // Replace: the new file takes the target's place (its permissions kept).
    // KeepExisting: the commit fails, nothing changed, when anything (a
    // file, a link, even a dangling one) has the target's name.
    enum class Mode { Replace, KeepExisting };

    explicit CheckedSave(const QString& path, Mode mode = Mode::Replace);
    ~CheckedSave();  // a save never committed leaves no trace

    CheckedSave(const CheckedSave&) = delete;
    CheckedSave& operator=(const CheckedSave&) = delete;

    bool open();
    // Appends bytes; false (and every later call false) once anything failed.
    bool write(const QByteArray& bytes);
    // The modification time the new file will carry (none: now).
    void setModified(const QDateTime& time) { m_modified = time; }
    // Flushes, checks and renames into place; false when any step failed.
    // After a KeepExisting commit that found the name taken, the written
    // file is kept: retarget() and commit() again.
    bool commit();
    void retarget(const QString& path);
    // Gives up: the partial file goes.
    void cancel();

    // True after a KeepExisting commit that found the name taken.
    bool nameTaken() const { return m_nameTaken; }
    QString errorString() const { return m_error; }

private:
    void fail(const QString& why);

    QString m_path;
    Mode m_mode;
    std::unique_ptr<QTemporaryFile> m_file;
    QDateTime m_modified;
    bool m_finished = false;  // flushed, synced and closed
    bool m_failed = false;
    bool m_nameTaken = false;
    QString m_error;
};

// The whole of bytes as the file at path, or nothing changed. why, when
// given, receives the reason of a failure.
bool saveWhole(const QString& path, const QByteArray& bytes, QString* why = nullptr);
