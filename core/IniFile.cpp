/*
 * Reads and edits a settings file line by line, preserving its bytes. IniText::parse splits the
 * bytes into Lines, each keeping its raw bytes, its own line end, its decoded text and its
 * section. value and setValue locate key lines through findKey, and setValue re-encodes only the
 * line it changes, so bytes() reassembles every other line unchanged. IniFile loads the text
 * lazily on the first read or write and saves it in its destructor, and only if something was
 * written. SettingsLocation decides which path is read and which is written.
 */
#include "core/IniFile.h"

#include "core/CheckedSave.h"
#include "core/Conversion.h"
#include "core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QString kFileName = QStringLiteral("I_Quorel.ini");
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const char* const kShiftJis = "Shift_JIS";

bool folderWritable(const QString& folder)
{
    const QFileInfo file(QDir(folder).filePath(kFileName));
    // An existing file decides by its own write permission; otherwise the folder must allow
    // creating it.
    if (file.exists())
        return file.isWritable();
    return QFileInfo(folder).isWritable();
}

// Only blanks and tabs surround names and values: an ideographic space is
// part of a station key.
QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.mid(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isComment(QStringView trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

bool quoted(QStringView text)
{
    return text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front();
}

// A value as stored: surrounding blanks dropped, and one pair of enclosing quotes.
QString storedValue(QStringView raw)
{
    QStringView value = trimBlanks(raw);
    if (quoted(value))
        value = value.mid(1, value.size() - 2);
    return value.toString();
}

// What to write after '=' so that storedValue gives the value back.
QString writtenValue(QString value)
{
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    // A value is quoted when it has surrounding blanks or already looks quoted. For example, " a"
    // becomes "\" a\"" and 'x' in single quotes is wrapped in double quotes, so storedValue strips
    // exactly one pair.
    if (trimBlanks(value).size() != value.size() || quoted(value))
        return u'"' + value + u'"';
    return value;
}

bool validUtf8(const QByteArray& bytes)
{
    // Stateless, so that a sequence cut at the end of the file counts as broken.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

}  // namespace

SettingsLocation SettingsLocation::forProgramFolder(const QString& programFolder)
{
    const QString beside = QDir(programFolder).filePath(kFileName);
    if (!programfolder::isInstalledDataFolder(programFolder) && folderWritable(programFolder))
        return {beside, beside};
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString user = QDir(userFolder).filePath(kFileName);
    // Once the user copy exists it is read; before that the copy beside the program is read.
    // Writes always go to the user copy.
    return {QFileInfo::exists(user) ? user : beside, user};
}

IniText IniText::parse(const QByteArray& input)
{
    IniText ini;
    QByteArray bytes = input;
    // A file with a BOM is always decoded as UTF-8, and bytes() writes the BOM back.
    if (bytes.startsWith(kUtf8Bom)) {
        ini.m_bom = kUtf8Bom;
        bytes.remove(0, kUtf8Bom.size());
    } else {
        // A single invalid UTF-8 sequence is enough to decode the whole file as Shift-JIS.
        ini.m_shiftJis = !validUtf8(bytes);
    }

    QString section;
    qsizetype start = 0;
    bool firstEnd = true;
    // Empty input gives no lines. "a\n" gives one line whose end is "\n", with no empty line after
    // it.
    while (start < bytes.size()) {
        qsizetype newline = bytes.indexOf('\n', start);
        Line line;
        if (newline < 0) {
            line.raw = bytes.mid(start);
            start = bytes.size();
        } else {
            qsizetype contentEnd = newline;
            // A CR before the LF belongs to the line end, so "a\r\nb" gives raw "a" with end
            // "\r\n", then raw "b" with an empty end.
            if (contentEnd > start && bytes[contentEnd - 1] == '\r')
                --contentEnd;
            line.raw = bytes.mid(start, contentEnd - start);
            line.end = bytes.mid(contentEnd, newline + 1 - contentEnd);
            start = newline + 1;
            if (firstEnd) {
                ini.m_lineEnd = line.end;
                firstEnd = false;
            }
        }
        // makeLine returns a fresh Line, so the raw bytes and line end are saved here and restored
        // after it.
        const QByteArray raw = line.raw;
        const QByteArray end = line.end;
        line = ini.makeLine(ini.decode(raw), section);
        line.raw = raw;
        line.end = end;
        if (line.header)
            section = line.section;
        ini.m_lines.append(line);
    }
    return ini;
}

QByteArray IniText::bytes() const
{
    QByteArray out = m_bom;
    for (const Line& line : m_lines)
        out += line.raw + line.end;
    return out;
}

QString IniText::decode(const QByteArray& raw) const
{
    if (!m_shiftJis)
        return QString::fromUtf8(raw);
    QStringDecoder decoder(kShiftJis);
    return decoder(raw);
}

QByteArray IniText::encode(const QString& text)
{
    if (m_shiftJis) {
        QStringEncoder encoder(kShiftJis);
        const QByteArray bytes = encoder(text);
        // Encoding that reports no error but does not decode back to the same text also counts as
        // a failure.
        if (!encoder.hasError() && decode(bytes) == text)
            return bytes;
        // A value Shift-JIS cannot hold: the whole file changes to UTF-8, its texts kept.
        for (Line& line : m_lines)
            line.raw = line.text.toUtf8();
        m_shiftJis = false;
    }
    return text.toUtf8();
}

IniText::Line IniText::makeLine(const QString& text, const QString& section) const
{
    Line line;
    line.text = text;
    line.section = section;
    const QStringView trimmed = trimBlanks(text);
    const qsizetype close = trimmed.indexOf(u']');
    // The line starts with '[', so any ']' after it makes a header. Text after the ']' is ignored:
    // "[ Main ] x" gives section "Main".
    if (trimmed.startsWith(u'[') && close > 0) {
        line.header = true;
        line.section = trimBlanks(trimmed.mid(1, close - 1)).toString();
    } else if (!isComment(trimmed)) {
        // A line without '=' also gets -1 here, so findKey never matches it.
        line.keyEnd = int(text.indexOf(u'='));
    }
    return line;
}

int IniText::findKey(const QString& section, const QString& key) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        // The first matching line anywhere in the file wins, including one under a later header
        // that repeats the section name.
        if (line.keyEnd >= 0 && sameName(line.section, section)
            && sameName(trimBlanks(QStringView(line.text).left(line.keyEnd)), key))
            return i;
    }
    return -1;
}

QString IniText::value(const QString& section, const QString& key) const
{
    const int index = findKey(section, key);
    if (index < 0)
        return QString();
    const Line& line = m_lines[index];
    QString value = storedValue(QStringView(line.text).mid(line.keyEnd + 1));
    if (value.isNull())
        value = QStringLiteral("");
    return value;
}

void IniText::setValue(const QString& section, const QString& key, const QString& value)
{
    const int index = findKey(section, key);
    if (index >= 0) {
        Line& line = m_lines[index];
        if (storedValue(QStringView(line.text).mid(line.keyEnd + 1)) == value)
            return;  // the line stays exactly as the user wrote it
        // Everything up to and including '=' stays as the user wrote it, including the key's
        // spelling and spacing.
        const QString text = line.text.left(line.keyEnd + 1) + writtenValue(value);
        line.raw = encode(text);
        line.text = text;
        return;
    }

    // A new key goes after the last key of the first section of that name, or
    // into a new section at the end of the file.
    int insertAt = -1;
    QString sectionName = section;
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.header && sameName(line.section, section) && insertAt < 0) {
            insertAt = i + 1;
            // New lines take the section name as the existing header spells it.
            sectionName = line.section;
        } else if (insertAt >= 0) {
            if (line.header)
                break;
            // insertAt follows the last non-blank line of the section, so the blank lines that
            // separate it from the next header stay after the new key.
            if (!trimBlanks(line.text).isEmpty())
                insertAt = i + 1;
        }
    }
    auto addLine = [this](int at, const QString& text, const QString& inSection) {
        // Without this, the added line would be glued onto a last line that has no line end.
        if (at > 0 && m_lines[at - 1].end.isEmpty())
            m_lines[at - 1].end = m_lineEnd;  // the file ended without a line end
        Line line = makeLine(text, inSection);
        line.raw = encode(text);
        line.end = m_lineEnd;
        m_lines.insert(at, line);
    };
    if (insertAt < 0) {
        addLine(int(m_lines.size()), u'[' + section + u']', section);
        // The new header is now the last line, so the key goes right after it.
        insertAt = int(m_lines.size());
    }
    addLine(insertAt, key + u'=' + writtenValue(value), sectionName);
}

IniFile::IniFile(const SettingsLocation& location) : m_location(location)
{
}

IniFile::~IniFile()
{
    // A file that was only read is never rewritten.
    if (!m_written)
        return;
    // Whether the file exists is checked before saving, so the permission step below applies only
    // to a newly created copy.
    const bool firstCopy = !QFileInfo::exists(m_location.writePath);
    QDir().mkpath(QFileInfo(m_location.writePath).absolutePath());
    // Written beside and renamed over, never truncated in place: a folder
    // that refuses the new file keeps the old one whole, as does a full disk.
    QString why;
    if (!saveWhole(m_location.writePath, m_text.bytes(), &why)) {
        qWarning("The settings were not saved to %s (%s); the file there is unchanged.",
                 qUtf8Printable(QDir::toNativeSeparators(m_location.writePath)), qUtf8Printable(why));
        return;
    }
    if (firstCopy && m_location.writePath != m_location.readPath)
        QFile(m_location.writePath).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

IniText& IniFile::text()
{
    if (!m_loaded) {
        m_loaded = true;
        QFile file(m_location.readPath);
        // A missing or unreadable file leaves the text empty, and any writes then build a new file
        // from nothing.
        if (file.open(QIODevice::ReadOnly))
            m_text = IniText::parse(file.readAll());
    }
    return m_text;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback)
{
    const QString value = text().value(section, key);
    return value.isNull() ? fallback : value;
}

int IniFile::readInteger(const QString& section, const QString& key, int fallback)
{
    // Trimmed here because the parser skips only leading spaces; trimming also removes tabs and
    // trailing blanks.
    return strToIntDef(readString(section, key, QString()).trimmed(), fallback);
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback)
{
    // A value such as "true" is not an integer, so it gives the fallback.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    text().setValue(section, key, value);
    m_written = true;
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeInteger(section, key, value ? 1 : 0);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}
