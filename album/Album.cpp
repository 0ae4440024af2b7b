#include "album/Album.h"

#include "core/CheckedSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace album {

bool isListedPicture(const QString& fileName)
{
    static const QStringList suffixes = [] {
        QStringList s = kListedTypes.toLower().split(u';');
        s << QStringLiteral("jpeg") << QStringLiteral("tiff");
        return s;
    }();
    // Dot files are left out: they are the junk other systems leave beside photos.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 && !fileName.startsWith(u'.') && suffixes.contains(fileName.mid(dot + 1).toLower());
}

QList<AlbumEntry> listPictures(const QString& folder, SortOrder order)
{
    QList<AlbumEntry> entries;
    if (folder.isEmpty())
        return entries;
    const QFileInfoList infos = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
    for (const QFileInfo& info : infos)
        if (isListedPicture(info.fileName()))
            entries.append({info.fileName(), info.lastModified(), info.size()});
    auto byName = [](const AlbumEntry& a, const AlbumEntry& b) {
        const int c = QString::compare(a.fileName, b.fileName, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.fileName < b.fileName;
    };
    if (order == SortOrder::ByName)
        std::sort(entries.begin(), entries.end(), byName);
    else
        std::sort(entries.begin(), entries.end(), [&](const AlbumEntry& a, const AlbumEntry& b) {
            return a.modified != b.modified ? a.modified < b.modified : byName(a, b);
        });
    return entries;
}

QString freeNameCandidate(const QString& fileName, int n)
{
    if (n <= 1)
        return fileName;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString suffix = dot > 0 ? fileName.mid(dot) : QString();
    // One pass: the name itself may hold "%1".
    return QStringLiteral("%1 (%2)%3").arg(stem, QString::number(n), suffix);
}

namespace {

// A name is taken by anything, a dangling link included.
bool nameTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

constexpr int kMostFreeNames = 10000;

}  // namespace

CopyResult copyAsNew(const QString& source, const QString& folder, const CopyProgress& progress)
{
    CopyResult result;
    const QFileInfo from(source);
    // The file system hands out names as bytes; one that is not valid
    // UTF-8 reaches us with U+FFFD in place of its bytes and would name a
    // different file, or none.
    if (from.fileName().contains(QChar::ReplacementCharacter)) {
        result.failure = CopyFailure::NameNotText;
        return result;
    }
    if (!from.isFile()) {
        result.failure = CopyFailure::Unreadable;
        return result;
    }
    const QString name = from.fileName();
    // Adding a picture that is already the album's own: nothing to copy.
    const QString own = folder + u'/' + name;
    if (QFileInfo(own).isFile() && !QFileInfo(own).isSymLink()
        && from.canonicalFilePath() == QFileInfo(own).canonicalFilePath()) {
        result.name = name;
        return result;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        result.failure = CopyFailure::Unreadable;
        return result;
    }
    int n = 1;
    while (n < kMostFreeNames && nameTaken(folder + u'/' + freeNameCandidate(name, n)))
        ++n;
    CheckedSave out(folder + u'/' + freeNameCandidate(name, n), CheckedSave::Mode::KeepExisting);
    if (!out.open()) {
        result.failure = CopyFailure::NotWritten;
        result.why = out.errorString();
        return result;
    }
    const qint64 total = in.size();
    qint64 done = 0;
    QByteArray chunk;
    while (!(chunk = in.read(kCopyChunk)).isEmpty()) {
        if (!out.write(chunk)) {
            result.failure = CopyFailure::NotWritten;
            result.why = out.errorString();
            return result;
        }
        done += chunk.size();
        if (progress && !progress(done, total)) {
            out.cancel();
            result.failure = CopyFailure::Cancelled;
            return result;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancel();
        result.failure = CopyFailure::Unreadable;
        result.why = in.errorString();
        return result;
    }
    // The desktop's copy keeps the modification time; so does this one.
    out.setModified(from.lastModified());
    // Another name may have appeared meanwhile: the next free one then.
    while (!out.commit()) {
        if (!out.nameTaken() || ++n >= kMostFreeNames) {
            result.failure = CopyFailure::NotWritten;
            result.why = out.errorString();
            return result;
        }
        out.retarget(folder + u'/' + freeNameCandidate(name, n));
    }
    result.name = freeNameCandidate(name, n);
    return result;
}

namespace {

// The home trash of the desktop's trash rules: the file goes to files/, a
// note of where it came from to info/. Qt 6.4 writes that note's Path
// unescaped, so a name holding a newline breaks it; here it is escaped as
// the rules ask. The info file is made first and exclusively: it reserves
// the name.
bool moveToHomeTrash(const QString& path)
{
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Trash");
    if (!QDir().mkpath(trash + QStringLiteral("/files")) || !QDir().mkpath(trash + QStringLiteral("/info")))
        return false;
    const QFileInfo source(path);
    struct stat from;
    struct stat to;
    if (::lstat(QFile::encodeName(source.absoluteFilePath()).constData(), &from) != 0
        || ::stat(QFile::encodeName(trash).constData(), &to) != 0 || from.st_dev != to.st_dev)
        return false;  // another disk: Qt's own way with its trash there
    const QByteArray note = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(source.absoluteFilePath(), "/")
        + "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toUtf8() + "\n";
    for (int n = 1; n < 1000; ++n) {
        const QString name = freeNameCandidate(source.fileName(), n);
        const QByteArray info = QFile::encodeName(trash + QStringLiteral("/info/") + name
                                                  + QStringLiteral(".trashinfo"));
        const int fd = ::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool written = ::write(fd, note.constData(), size_t(note.size())) == note.size() && ::fsync(fd) == 0;
        ::close(fd);
        if (!written
            || ::rename(QFile::encodeName(source.absoluteFilePath()).constData(),
                        QFile::encodeName(trash + QStringLiteral("/files/") + name).constData())
                != 0) {
            ::unlink(info.constData());
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace

bool moveToTrash(const QString& path)
{
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (moveToHomeTrash(path))
        return true;
    return QFile::moveToTrash(path) && !QFileInfo(path).exists() && !QFileInfo(path).isSymLink();
}

Album::Album(AlbumPlace place) : m_place(std::move(place))
{
}

void Album::showStation(const QString& line, const QString& station)
{
    m_line = line;
    m_station = station;
    m_shown = true;
    reload();
}

void Album::reload()
{
    m_selected.clear();
    m_folders = m_shown ? m_place.folders(m_line, m_station) : AlbumFolders{};
    m_entries = listPictures(m_folders.read, m_order);
}

void Album::setSortOrder(SortOrder order)
{
    m_order = order;
    reload();
}

QStringList Album::fileNames() const
{
    QStringList names;
    for (const AlbumEntry& e : m_entries)
        names << e.fileName;
    return names;
}

bool Album::select(const QString& fileName)
{
    // Only a listed file can be selected, so the selection never names a
    // path outside the album.
    for (const AlbumEntry& e : m_entries)
        if (e.fileName == fileName) {
            m_selected = fileName;
            return true;
        }
    m_selected.clear();
    return false;
}

QString Album::selectedPath() const
{
    return m_selected.isEmpty() ? QString() : m_folders.read + u'/' + m_selected;
}

bool Album::prepareWriteFolder()
{
    if (m_folders.write.isEmpty())
        return false;
    const bool firstCopy = m_folders.splitsFromRead() && !QFileInfo(m_folders.write).isDir();
    if (!QDir().mkpath(m_folders.write))
        return false;
    if (firstCopy) {
        // The user's own copy starts from the pictures beside the program.
        const QFileInfoList beside = QDir(m_folders.read).entryInfoList(QDir::Files);
        for (const QFileInfo& info : beside)
            copyAsNew(info.filePath(), m_folders.write);
    }
    return true;
}

QString Album::prepareAdd()
{
    return prepareWriteFolder() ? m_folders.write : QString();
}

AddResult Album::add(const QStringList& sourcePaths, const CopyProgress& progress)
{
    const AddResult result = copyAllAsNew(sourcePaths, prepareAdd(), progress);
    reload();
    return result;
}

AddResult copyAllAsNew(const QStringList& sourcePaths, const QString& folder, const CopyProgress& progress)
{
    AddResult result;
    qint64 total = 0;
    for (const QString& source : sourcePaths)
        total += qMax<qint64>(0, QFileInfo(source).size());
    qint64 before = 0;  // bytes of the files done
    for (const QString& source : sourcePaths) {
        CopyResult copy;
        if (folder.isEmpty()) {
            copy.failure = CopyFailure::NotWritten;
            copy.why = QStringLiteral("no album folder can be made");
        } else if (result.cancelled) {
            copy.failure = CopyFailure::Cancelled;
        } else {
            CopyProgress overall;
            if (progress)
                overall = [&](qint64 done, qint64) { return progress(before + done, total); };
            copy = copyAsNew(source, folder, overall);
        }
        before += qMax<qint64>(0, QFileInfo(source).size());
        if (copy.failure == CopyFailure::Cancelled)
            result.cancelled = true;
        if (copy.failure == CopyFailure::None) {
            ++result.copied;
            if (copy.name != QFileInfo(source).fileName())
                result.renamed.append({source, copy.name});
        } else {
            result.skipped << source;
            result.failures.append({source, copy.failure, copy.why});
        }
    }
    return result;
}

TrashResult Album::trashSelected()
{
    if (m_selected.isEmpty())
        return TrashResult::NothingSelected;
    const QString name = m_selected;
    TrashResult result = TrashResult::Failed;
    if (prepareWriteFolder() && moveToTrash(m_folders.write + u'/' + name))
        result = TrashResult::Trashed;
    reload();
    return result;
}

}  // namespace album
