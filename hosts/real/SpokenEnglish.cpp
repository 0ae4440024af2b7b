/*
 * Rewrites an English announcement into the text a synthesiser is handed. corrected mends the
 * listed slips, spells out "JR" and "No.", and raises a lower-case letter that opens a sentence.
 * forVoice then scans that text one character at a time and replaces each Latin-spelt name from
 * the Readings that stands as a whole word: Festival gets a word, and eSpeak gets phonemes in
 * double brackets. festivalLexicon derives its lex.add.entry lines through the same festivalWord,
 * so each name handed to Festival can have its entry. The Readings are held by reference and must
 * outlive this object.
 */
#include "hosts/real/SpokenEnglish.h"

#include "hosts/real/KanaPhones.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The fragments' slips, as the texts write them, and what is meant.
const struct {
    const char* written;
    const char* meant;
} kSlips[] = {
    {"ofthe", "of the"},
    {"openning", "opening"},
};

// Positions before the start or past the end count as no word, so callers can ask about i - 1 or a
// match's end without checking bounds first.
bool continuesWord(const QString& text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return false;
    return text[at].isLetterOrNumber();
}

}  // namespace

SpokenEnglish::SpokenEnglish(const Readings& readings) : m_readings(readings)
{
}

QString SpokenEnglish::corrected(const QString& text)
{
    QString out = text;
    // The patterns are built on the first call only; the \b on each side means "ofthe" inside a
    // longer word such as "roofthe" is left alone.
    static const auto slips = [] {
        QVector<QPair<QRegularExpression, QString>> list;
        for (const auto& slip : kSlips)
            list.push_back({QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(slip.written))),
                            QString::fromLatin1(slip.meant)});
        return list;
    }();
    for (const auto& [pattern, meant] : slips)
        out.replace(pattern, meant);
    // "JR" is said as its letters (Festival's rules make it "Junior").
    static const QRegularExpression jr(QStringLiteral("\\bJR\\b"));
    out.replace(jr, QStringLiteral("J R"));
    // The lookahead leaves the digit in place, so "No.13" and "No. 13" both become "Number 13",
    // while a "No." with no digit after it is kept.
    static const QRegularExpression number(QStringLiteral("\\bNo\\.\\s*(?=\\d)"));
    out.replace(number, QStringLiteral("Number "));
    // A sentence begun in lower case runs on from the one before.
    static const QRegularExpression sentence(QStringLiteral("([.!?]\\s+)([a-z])"));
    // Only the letter after the punctuation and spaces is raised, so "end. next" becomes "end.
    // Next"; the length never changes, so the positions of later matches stay valid.
    QRegularExpressionMatchIterator m = sentence.globalMatch(out);
    while (m.hasNext()) {
        const QRegularExpressionMatch match = m.next();
        out[match.capturedStart(2)] = out[match.capturedStart(2)].toUpper();
    }
    return out;
}

QString SpokenEnglish::festivalWord(const QString& spelling)
{
    // Only letters are kept, so "Keisei-hikifune" is handed as "Keiseihikifune".
    QString word;
    for (QChar c : spelling) {
        if (c.isLetter())
            word += c.toLower();
    }
    // Capitalised, as a name at a sentence's start must be for Festival to
    // end the sentence before it; its lexicon finds the word either way.
    if (!word.isEmpty())
        word[0] = word[0].toUpper();
    return word;
}

QString SpokenEnglish::forVoice(const QString& text, Voice voice) const
{
    const QString in = corrected(text);
    const QVector<Readings::Latin>& names = m_readings.latinNames();
    QString out;
    out.reserve(in.size() * 2);
    qsizetype i = 0;
    while (i < in.size()) {
        const Readings::Latin* hit = nullptr;
        // A name may start only where no letter or digit comes before it, and not just after a
        // hyphen that follows one, so "hikifune" in "Keisei-hikifune" is never matched on its own.
        const bool startsWord = !continuesWord(in, i - 1) && !(i > 0 && in[i - 1] == u'-' && continuesWord(in, i - 2));
        if (startsWord && in[i].isLetter()) {
            // Longest first, so that Keisei-hikifune is not Keisei and Hikifune.
            for (const Readings::Latin& name : names) {
                if (!QStringView(in).sliced(i).startsWith(name.spelling))
                    continue;
                const qsizetype end = i + name.spelling.size();
                // A match that runs into more letters or digits, or into a hyphen and a letter, is
                // rejected, so "Keisei" matches neither in "Keiseis" nor in "Keisei-hikifune".
                const bool hyphenated = end + 1 < in.size() && in[end] == u'-' && in[end + 1].isLetter();
                if (continuesWord(in, end) || hyphenated)
                    continue;
                hit = &name;
                break;
            }
        }
        if (!hit) {
            out += in[i++];
            continue;
        }
        if (voice == Voice::Festival)
            out += festivalWord(hit->spelling);
        else
            out += QStringLiteral("[[") + KanaPhones::espeakPhonemes(hit->reading, voice == Voice::EspeakAmerican)
                + QStringLiteral("]]");
        i += hit->spelling.size();
    }
    return out;
}

QString SpokenEnglish::festivalLexicon() const
{
    QString lexicon;
    QSet<QString> done;
    for (const Readings::Latin& name : m_readings.latinNames()) {
        // The lower-cased word is the key against duplicates: spellings that differ only in case
        // or punctuation get one entry, with the first one's reading. A name whose entry comes
        // back empty is not marked as done, so a later name with the same word can still supply
        // one.
        const QString word = festivalWord(name.spelling).toLower();
        if (word.isEmpty() || done.contains(word))
            continue;
        const QString entry = KanaPhones::festivalEntry(word, name.reading);
        if (entry.isEmpty())
            continue;
        done.insert(word);
        lexicon += QStringLiteral("(lex.add.entry '%1)\n").arg(entry);
    }
    return lexicon;
}
