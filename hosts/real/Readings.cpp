#include "hosts/real/Readings.h"

#include "core/TsvTable.h"

#include <algorithm>

namespace {

// Words of the announcements' own fragments that the dictionary reads
// wrongly, wherever they stand: a destination is ユキ, not イキ, and
// "とうえき止まり" came out as と・うえき・トマリ.
const struct {
    const char16_t* written;
    const char16_t* spoken;
} kWords[] = {
    {u"行き", u"ユキ"},
    {u"とうえき止まり", u"トーエキドマリ"},
};

// A name is bound for somewhere: 渋谷行き is the whole name 渋谷.
const QString kBoundFor = QStringLiteral("行き");

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\u3000';
}

// The marks the voice pauses at by itself.
bool isPause(QChar c)
{
    return c == u'、' || c == u'。' || c == u'，' || c == u'．' || c == u'！' || c == u'？' || c == u',' || c == u'.';
}

// A blank at either end, or next to a pause or another blank, only adds a
// pause (the １３号線's names and 都庁前 begin with an ideographic space).
QString withoutExtraBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isBlank(c)) {
            out += c;
            continue;
        }
        qsizetype next = i + 1;
        while (next < text.size() && isBlank(text[next]))
            ++next;
        if (out.isEmpty() || isPause(out.back()) || next == text.size() || isPause(text[next]))
            continue;
        out += c;
        i = next - 1;
    }
    return out;
}

}  // namespace

Readings::Readings()
{
    for (const auto& w : kWords)
        m_names.push_back({fold(QString::fromUtf16(w.written)), QString::fromUtf16(w.spoken), false});
    index();
}

bool Readings::isNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || u == 0x3005
        || u == 0x3006 || u == 0x3007 ||                                 // 々 〆 〇
        (u >= 0x30A1 && u <= 0x30FA) || (u >= 0x30FC && u <= 0x30FE) ||  // katakana, ー, but not ・
        (u >= 0xFF10 && u <= 0xFF19) || (u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A)
        || (u < 0x80 && c.isLetterOrNumber());
}

QString Readings::fold(const QString& text)
{
    // The data writes 市ヶ谷 and 市ケ谷, and 笹塚 with a compatibility form.
    QString folded = text.normalized(QString::NormalizationForm_C);
    folded.replace(u'ヶ', u'ケ');
    folded.replace(u'ヵ', u'カ');
    return folded;
}

bool Readings::load(const QString& tsvPath)
{
    const TsvTable table = TsvTable::read(tsvPath, {QStringLiteral("NAME"), QStringLiteral("KANA")},
                                          TsvTable::Rows::Lenient);
    if (!table.ok())
        return false;
    for (const TsvRow& row : table) {
        const QString name = row[u"NAME"].trimmed();
        const QString reading = row[u"KANA"].trimmed();
        const QString latin = row[u"LATIN"].trimmed();
        if (reading.isEmpty())
            continue;
        if (!name.isEmpty() && name != QStringLiteral("-"))
            m_names.push_back({fold(name), reading, true});
        if (!latin.isEmpty() && latin != QStringLiteral("-"))
            m_latin.push_back({latin, reading});
    }
    index();
    return true;
}

void Readings::add(const QString& name, const QString& reading, const QString& latin)
{
    if (!name.isEmpty())
        m_names.push_back({fold(name), reading, true});
    if (!latin.isEmpty())
        m_latin.push_back({latin, reading});
    index();
}

void Readings::index()
{
    m_byFirst.clear();
    for (int i = 0; i < m_names.size(); ++i) {
        if (!m_names[i].written.isEmpty())
            m_byFirst[m_names[i].written.front()].push_back(i);
    }
    // Longest first; of equal names the first added.
    for (QVector<int>& list : m_byFirst) {
        std::stable_sort(list.begin(), list.end(),
                         [this](int a, int b) { return m_names[a].written.size() > m_names[b].written.size(); });
    }
    std::stable_sort(m_latin.begin(), m_latin.end(),
                     [](const Latin& a, const Latin& b) { return a.spelling.size() > b.spelling.size(); });
}

QString Readings::japanese(const QString& text) const
{
    const QString source = text.normalized(QString::NormalizationForm_C);
    QString key = source;
    key.replace(u'ヶ', u'ケ');
    key.replace(u'ヵ', u'カ');
    QString out;
    out.reserve(source.size() * 2);
    qsizetype i = 0;
    while (i < key.size()) {
        const Entry* hit = nullptr;
        const auto candidates = m_byFirst.constFind(key[i]);
        if (candidates != m_byFirst.constEnd()) {
            const bool startsAName = i == 0 || !isNameCharacter(key[i - 1]);
            for (int index : *candidates) {
                const Entry& e = m_names[index];
                if (!QStringView(key).sliced(i).startsWith(e.written))
                    continue;
                if (e.wholeName) {
                    const qsizetype end = i + e.written.size();
                    const bool endsAName = end == key.size() || !isNameCharacter(key[end])
                        || QStringView(key).sliced(end).startsWith(kBoundFor);
                    if (!startsAName || !endsAName)
                        continue;
                }
                hit = &e;
                break;
            }
        }
        if (hit) {
            out += hit->reading;
            i += hit->written.size();
        } else {
            out += source[i];
            ++i;
        }
    }
    return withoutExtraBlanks(out);
}
