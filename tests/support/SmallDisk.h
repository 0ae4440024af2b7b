#pragma once
// A real, tiny file system for the tests of a full disk: a tmpfs of 64 KiB
// mounted on a temporary folder (needs root; a test skips when it cannot
// mount), filled to the last byte on request and unmounted at the end.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>

class SmallDisk {
public:
    SmallDisk()
    {
        m_mounted = m_dir.isValid()
            && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=64k,mode=0755") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    // Takes every free byte with a filler file, so that the next write fails
    // with ENOSPC.
    void fill()
    {
        std::FILE* f = std::fopen(QFile::encodeName(filePath(QStringLiteral(".filler"))).constData(), "ab");
        if (!f)
            return;
        std::setvbuf(f, nullptr, _IONBF, 0);
        const QByteArray block(512, 'x');
        while (std::fwrite(block.constData(), 1, size_t(block.size()), f) == size_t(block.size())) {}
        for (int i = 0; i < 512 && std::fputc('x', f) != EOF; ++i) {}
        std::fclose(f);
    }
    // Gives the space back.
    void free() { QFile::remove(filePath(QStringLiteral(".filler"))); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// The SHA-256 of a file's bytes; empty for a file that cannot be read.
inline QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result().toHex();
}

// The user's files under folder (links not followed), each with its hash.
inline QMap<QString, QByteArray> folderHashes(const QString& folder)
{
    QMap<QString, QByteArray> hashes;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        hashes.insert(QDir(folder).relativeFilePath(path), fileHash(path));
    }
    return hashes;
}
