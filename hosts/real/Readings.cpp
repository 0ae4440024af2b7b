#include "hosts/real/Readings.h"

#include "core/TsvTable.h"

#include <algorithm>

namespace {

// Words of the announcement texts the dictionary gets wrong: a destination
// is ユキ, not イキ, and "とうえき止まり" came out as と・うえき・トマリ.
// The stations of our own lines come with their readings; these are the
// through-service destinations and transfer lines beyond them that it reads
// by the characters' common sounds.
const struct {
    const char16_t* written;
    const char16_t* spoken;
} kCorrections[] = {
    {u"行き", u"ユキ"},
    {u"とうえき止まり", u"トウエキドマリ"},
    {u"東横", u"トウヨコ"},                    // not ヒガシヨコ
    {u"西谷", u"ニシヤ"},                      // not ニシタニ
    {u"取手", u"トリデ"},                      // not トッテ
    {u"印旛日本医大", u"インバニホンイダイ"},  // not ニッポン
};

}  // namespace

Readings::Readings()
{
    for (const auto& c : kCorrections)
        m_entries.push_back({QString::fromUtf16(c.written), QString::fromUtf16(c.spoken)});
    sortEntries();
}

bool Readings::load(const QString& tsvPath)
{
    const TsvTable table = TsvTable::read(tsvPath, {QStringLiteral("NAME"), QStringLiteral("KANA")},
                                          TsvTable::Rows::Lenient);
    if (!table.ok())
        return false;
    for (const TsvRow& row : table) {
        const QString name = row[u"NAME"];
        const QString kana = row[u"KANA"];
        if (!name.isEmpty() && !kana.isEmpty())
            m_entries.push_back({name, kana.trimmed()});
    }
    sortEntries();
    return true;
}

void Readings::add(const QString& written, const QString& spoken)
{
    if (written.isEmpty())
        return;
    m_entries.push_back({written, spoken});
    sortEntries();
}

void Readings::sortEntries()
{
    // Longest first, so 新宿三丁目 wins over 新宿; equal names keep the first.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.written.size() > b.written.size(); });
}

QString Readings::apply(const QString& text) const
{
    QString out;
    out.reserve(text.size() * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        const Entry* hit = nullptr;
        for (const Entry& e : m_entries) {
            if (QStringView(text).sliced(i).startsWith(e.written)) {
                hit = &e;
                break;
            }
        }
        if (hit) {
            out += hit->spoken;
            i += hit->written.size();
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}
