/*
 * Turns line and station keys into folder names one level under the Picture folder, turns such
 * names back into keys, and picks a station's read and write folders. A plain key is used as it
 * is; any other gets a leading '%' and percent-escapes, and one still too long is cut at whole
 * escapes and ended with '#' and a SHA-1 of the whole key. AlbumPlace keeps the Picture folder
 * beside the program and, when that cannot be written, one in the user's data folder; folders()
 * joins both escaped keys under whichever applies.
 */
#include "album/AlbumFolder.h"

#include "core/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace album {

namespace {

const QString kPicture = QStringLiteral("Picture");
constexpr QChar kEscape = u'%';
constexpr QChar kHashMark = u'#';
// Longest file name of the usual Linux file systems, in bytes.
constexpr int kNameMax = 255;

bool unsafeUnit(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == u'/' || c == u'\\';
}

bool plainName(const QString& key)
{
    // A plain name never starts with '%', so it can never match an escaped name and two keys never
    // share a folder.
    if (key.isEmpty() || key == u"." || key == u".." || key.startsWith(kEscape))
        return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        if (unsafeUnit(c.unicode()))
            return false;
        // A lone or reversed surrogate has no UTF-8 form, so such a key is left to escaped() and
        // its "%u" form.
        if (c.isHighSurrogate()) {
            if (i + 1 >= key.size() || !key.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    // The limit counts bytes: a key of 100 kanji is only 100 units long but takes 300 UTF-8 bytes,
    // so it is not plain.
    return key.toUtf8().size() <= kNameMax;
}

QString hex(const QByteArray& bytes)
{
    QString out;
    for (const char b : bytes)
        out += kEscape + QString::number(uchar(b), 16).toUpper().rightJustified(2, u'0');
    return out;
}

// Percent-escapes what may not stand in a file name, and the two marks.
QString escaped(const QString& key)
{
    QString out;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        if (c.isHighSurrogate() && i + 1 < key.size() && key.at(i + 1).isLowSurrogate()) {
            out += c;
            out += key.at(++i);
        } else if (c.isSurrogate()) {
            // A broken pair has no UTF-8 bytes, so the code unit itself is written as "%u" and
            // four hex digits, e.g. "%uD800".
            out += QStringLiteral("%u") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
        } else if (unsafeUnit(c.unicode()) || c == kEscape || c == kHashMark) {
            // '%' and '#' are escaped as well, so in an escaped name '%' only starts an escape and
            // '#' only starts the hash tail.
            out += hex(QString(c).toUtf8());
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

QString folderNameForKey(const QString& key)
{
    if (plainName(key))
        return key;
    const QString name = kEscape + escaped(key);
    if (name.toUtf8().size() <= kNameMax)
        return name;
    // Too long even for the file system: keep a readable beginning and make
    // the rest unique by a hash of the whole key.
    const QString tail = kHashMark
        + QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
    // The tail is '#' and 40 hex digits, 41 bytes, which leaves 214 bytes for the head.
    const int room = kNameMax - int(tail.toUtf8().size());
    QString head;
    for (qsizetype i = 0; i < name.size();) {
        // Whole escapes and whole characters only.
        qsizetype n = 1;
        // i > 0 passes over the leading '%', which is a single unit and not an escape.
        if (name.at(i) == kEscape && i > 0)
            n = name.mid(i + 1, 1) == u"u" ? 6 : 3;
        else if (name.at(i).isHighSurrogate())
            n = 2;
        const QString piece = name.mid(i, n);
        if ((head + piece).toUtf8().size() > room)
            break;
        head += piece;
        i += n;
    }
    return head + tail;
}

QString keyForFolderName(const QString& name)
{
    if (!name.startsWith(kEscape))
        return name;
    // A cut name holds a hash in place of the rest of the key, so it cannot be turned back.
    if (name.contains(kHashMark))
        return QString();
    QByteArray bytes;
    QString key;
    auto flush = [&] {
        key += QString::fromUtf8(bytes);
        bytes.clear();
    };
    for (qsizetype i = 1; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == kEscape && name.mid(i + 1, 1) == u"u") {
            flush();
            key += QChar(char16_t(name.mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 5;
        } else if (c == kEscape) {
            // Byte escapes are gathered and decoded together, because one character's UTF-8 may
            // span several "%XX".
            bytes += char(name.mid(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
        } else {
            flush();
            key += c;
        }
    }
    flush();
    return key;
}

QString userAlbumDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

AlbumPlace AlbumPlace::forProgramFolder(const QString& programFolder)
{
    // As the settings file decides: the Picture folder if it is there,
    // else the program folder itself.
    const QFileInfo picture(QDir(programFolder).filePath(kPicture));
    // An installed data folder counts as not writable whatever its file permissions say.
    const bool writable = !programfolder::isInstalledDataFolder(programFolder)
        && (picture.exists() ? picture.isWritable() : QFileInfo(programFolder).isWritable());
    return AlbumPlace(programFolder, userAlbumDataFolder(), writable);
}

AlbumPlace::AlbumPlace(const QString& programFolder, const QString& userDataFolder, bool programFolderWritable)
    : m_beside(programFolder + u'/' + kPicture)
    , m_user(programFolderWritable ? QString() : userDataFolder + u'/' + kPicture)
{
}

AlbumFolders AlbumPlace::folders(const QString& line, const QString& station) const
{
    const QString relative = folderNameForKey(line) + u'/' + folderNameForKey(station);
    const QString beside = m_beside + u'/' + relative;
    if (m_user.isEmpty())
        return {beside, beside};
    const QString user = m_user + u'/' + relative;
    const bool userExists = QFileInfo(user).isDir();
    // The user's copy is shown once it exists, or when nothing exists beside the program; until
    // then the pictures beside the program are shown.
    return {userExists || !QFileInfo(beside).isDir() ? user : beside, user};
}

}  // namespace album
