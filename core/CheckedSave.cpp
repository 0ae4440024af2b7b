/*
 * Writes a file by putting the bytes in a hidden temporary file beside the target and moving it
 * onto the target's name only after every write, the flush and an fsync have succeeded. The calls
 * go open, write as often as needed, optionally setModified, then commit. The first failure
 * latches: its reason is kept, the temporary file is dropped and every later call returns false.
 * In KeepExisting mode a commit that finds the name taken keeps the finished file, so retarget and
 * commit can be called again. saveWhole runs the whole sequence for one block of bytes.
 */
#include "core/CheckedSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A rename that never replaces: RENAME_NOREPLACE where the file system
// knows it, else a hard link (which fails on an existing name) and unlink.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
#ifdef RENAME_NOREPLACE
    // RENAME_NOREPLACE makes the kernel refuse with EEXIST when anything has the target name, so
    // checking and renaming are one step.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS mean the file system or kernel lacks the flag, so the link fallback is
    // tried; any other error, EEXIST included, returns with errno intact for commit to read.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
#endif
    // link fails with EEXIST on any existing name, even a dangling link, so the temporary file
    // only gets the new name if it was free; the old name is unlinked afterwards.
    if (::link(from.constData(), to.constData()) != 0)
        return -1;
    ::unlink(from.constData());
    return 0;
}

}  // namespace

// The path is made absolute once, so a later change of the working directory does not move the
// target.
CheckedSave::CheckedSave(const QString& path, Mode mode) : m_path(QFileInfo(path).absoluteFilePath()), m_mode(mode)
{
}

CheckedSave::~CheckedSave() = default;  // QTemporaryFile removes an uncommitted file

bool CheckedSave::open()
{
    const QFileInfo target(m_path);
    // For /home/u/a.txt this gives /home/u/.a.txt.XXXXXX.part, and QTemporaryFile fills in the Xs
    // to make the name unique; being in the target's own folder keeps the later rename on one file
    // system.
    m_file = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                                              + QStringLiteral(".XXXXXX.part"));
    if (!m_file->open()) {
        fail(QStringLiteral("the folder %1 does not take a new file: %2")
                 .arg(QDir::toNativeSeparators(target.absolutePath()), m_file->errorString()));
        return false;
    }
    return true;
}

void CheckedSave::fail(const QString& why)
{
    // Only the first reason is kept, so a cancel after a write error still reports the write
    // error.
    if (!m_failed)
        m_error = why;
    m_failed = true;
    // Releasing the QTemporaryFile removes the partial file, and the null pointer makes write and
    // commit return false.
    m_file.reset();
}

bool CheckedSave::write(const QByteArray& bytes)
{
    if (m_failed || !m_file)
        return false;
    // A short byte count and an error state both count as failure.
    if (m_file->write(bytes) != bytes.size() || m_file->error() != QFileDevice::NoError) {
        fail(m_file->errorString());
        return false;
    }
    return true;
}

void CheckedSave::cancel()
{
    fail(QStringLiteral("cancelled"));
}

void CheckedSave::retarget(const QString& path)
{
    // m_finished is left as it is, so the next commit only renames.
    m_path = QFileInfo(path).absoluteFilePath();
    m_nameTaken = false;
}

bool CheckedSave::commit()
{
    if (m_failed || !m_file)
        return false;
    // m_finished makes a retried commit skip straight to the rename, since the file is already
    // flushed, synced and closed.
    if (!m_finished) {
        // The flush is where a buffered write meets the full disk; fsync
        // makes sure the bytes are on it before the name moves.
        if (!m_file->flush() || m_file->error() != QFileDevice::NoError) {
            fail(m_file->errorString());
            return false;
        }
        if (::fsync(m_file->handle()) != 0) {
            fail(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        // The time is set before closing so it is the last change made to the file.
        if (m_modified.isValid())
            m_file->setFileTime(m_modified, QFileDevice::FileModificationTime);
        m_file->close();
        m_finished = true;
    }
    const QFileInfo old(m_path);
    // Only an existing regular target passes its permissions on; a new name, a link or
    // KeepExisting mode gets owner read-write and read for group and others.
    const bool replacing = m_mode == Mode::Replace && old.exists() && !old.isSymLink();
    m_file->setPermissions(replacing ? old.permissions()
                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                   | QFileDevice::ReadOther);
    const QByteArray from = QFile::encodeName(m_file->fileName());
    const QByteArray to = QFile::encodeName(m_path);
    // rename() replaces a link at the target, it never follows it.
    const int renamed = m_mode == Mode::Replace ? std::rename(from.constData(), to.constData())
                                                : renameNoReplace(from, to);
    if (renamed != 0) {
        // The name is taken but nothing failed: the file is kept and m_failed stays false, so
        // retarget and commit can still succeed.
        if (m_mode == Mode::KeepExisting && errno == EEXIST) {
            m_nameTaken = true;
            return false;
        }
        fail(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The file now sits at the target name, so the QTemporaryFile must not try to remove it when
    // it is released.
    m_file->setAutoRemove(false);
    m_file.reset();
    return true;
}

bool saveWhole(const QString& path, const QByteArray& bytes, QString* why)
{
    CheckedSave save(path);
    // The && chain stops at the first step that fails, and errorString then holds that step's
    // reason.
    const bool ok = save.open() && save.write(bytes) && save.commit();
    if (!ok && why)
        *why = save.errorString();
    return ok;
}
