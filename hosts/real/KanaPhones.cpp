/*
 * Turns a kana reading into romanised syllables, then spells them in a voice's phones. syllables
 * walks the reading once, looking each kana up in a table built on first use. It folds small kana,
 * long marks, the moraic n, doubled consonants and vowel pairs into the syllable before, and marks
 * the next-to-last syllable stressed. spell maps each syllable through a Spelling table (Festival,
 * or eSpeak British or American), choosing the moraic n's phone from the next onset.
 * festivalEntry, festivalPhones and espeakPhonemes only format its result.
 */
#include "hosts/real/KanaPhones.h"

#include <QHash>

namespace KanaPhones {

namespace {

// One mora of the syllabary: its consonants and vowel, romanised.
struct Mora {
    QString onset;
    QString vowel;
};

const QHash<QChar, Mora>& syllabary()
{
    // Built once, on first call, by a function-local static; example: カ gives onset "k", vowel
    // "a".
    static const QHash<QChar, Mora> table = [] {
        QHash<QChar, Mora> t;
        const struct {
            const char16_t* kana;
            const char* onset;
        } rows[] = {
            {u"アイウエオ", ""},  {u"カキクケコ", "k"}, {u"ガギグゲゴ", "g"}, {u"サシスセソ", "s"},
            {u"ザジズゼゾ", "z"}, {u"タチツテト", "t"}, {u"ダヂヅデド", "d"}, {u"ナニヌネノ", "n"},
            {u"ハヒフヘホ", "h"}, {u"バビブベボ", "b"}, {u"パピプペポ", "p"}, {u"マミムメモ", "m"},
            {u"ラリルレロ", "r"}, {u"ァィゥェォ", ""},
        };
        // Each row's five kana stand in this vowel order.
        const char* vowels[] = {"a", "i", "u", "e", "o"};
        for (const auto& row : rows) {
            for (int v = 0; v < 5; ++v)
                t.insert(QChar(row.kana[v]), {QString::fromLatin1(row.onset), QString::fromLatin1(vowels[v])});
        }
        // The rows whose consonant changes before some vowels, and the rest.
        const struct {
            char16_t kana;
            const char* onset;
            const char* vowel;
        } others[] = {
            {u'シ', "sh", "i"}, {u'ジ', "j", "i"}, {u'チ', "ch", "i"}, {u'ツ', "ts", "u"}, {u'ヂ', "j", "i"},
            {u'ヅ', "z", "u"},  {u'フ', "f", "u"}, {u'ヤ', "y", "a"},  {u'ユ', "y", "u"},  {u'ヨ', "y", "o"},
            {u'ワ', "w", "a"},  {u'ヰ', "", "i"},  {u'ヱ', "", "e"},   {u'ヲ', "", "o"},   {u'ヴ', "v", "u"},
            {u'ャ', "y", "a"},  {u'ュ', "y", "u"}, {u'ョ', "y", "o"},
        };
        // Inserted after the rows, so these replace the regular entries: シ is "sh"+"i", not
        // "s"+"i".
        for (const auto& o : others)
            t.insert(QChar(o.kana), {QString::fromLatin1(o.onset), QString::fromLatin1(o.vowel)});
        return t;
    }();
    return table;
}

bool isSmallY(QChar c)
{
    return c == u'ャ' || c == u'ュ' || c == u'ョ';
}

bool isSmallVowel(QChar c)
{
    return c == u'ァ' || c == u'ィ' || c == u'ゥ' || c == u'ェ' || c == u'ォ';
}

// Example: か, U+304B, plus 0x60 gives カ, U+30AB; characters outside ぁ..ゖ are returned unchanged.
QChar toKatakana(QChar c)
{
    // Hiragana sits 0x60 below its katakana.
    return c >= u'ぁ' && c <= u'ゖ' ? QChar(c.unicode() + 0x60) : c;
}

QString lengthened(const QString& vowel)
{
    // Only a one-letter vowel doubles: "o" becomes "oo", while "oo" and "ai" stay as they are.
    return vowel.size() == 1 ? vowel + vowel : vowel;
}

// The first half of a doubled consonant, from the onset it doubles.
QString geminate(const QString& onset)
{
    // "sh" is tested before left(1), which would give "s". Examples: "ch" and "ts" give "t", "j"
    // gives "d", "ky" gives "k".
    if (onset.startsWith(QStringLiteral("sh")))
        return QStringLiteral("sh");
    if (onset.startsWith(QStringLiteral("ch")) || onset.startsWith(QStringLiteral("ts")))
        return QStringLiteral("t");
    if (onset.startsWith(u'j'))
        return QStringLiteral("d");
    return onset.left(1);
}

}  // namespace

QVector<Syllable> syllables(const QString& reading)
{
    QVector<Syllable> out;
    bool doubleNext = false;
    for (qsizetype i = 0; i < reading.size(); ++i) {
        const QChar c = toKatakana(reading[i]);
        // A long mark with no syllable before it is dropped.
        if (c == u'ー') {
            if (!out.isEmpty())
                out.back().vowel = lengthened(out.back().vowel);
            continue;
        }
        if (c == u'ン') {
            // A leading ン makes a syllable with no onset or vowel, only the coda n.
            if (out.isEmpty())
                out.push_back({});
            out.back().coda = QStringLiteral("n");
            continue;
        }
        // The flag is used by the next full mora.
        if (c == u'ッ') {
            doubleNext = true;
            continue;
        }
        const auto it = syllabary().constFind(c);
        // One unknown character empties the whole result.
        if (it == syllabary().constEnd())
            return {};
        Mora mora = *it;
        // A small kana after it belongs to this mora.
        while (i + 1 < reading.size()) {
            const QChar next = toKatakana(reading[i + 1]);
            if (isSmallY(next)) {
                // シャ gives "sh"+"a" (no y added to sh, ch or j), while キャ gives "ky"+"a".
                const bool palatal = mora.onset == QStringLiteral("sh") || mora.onset == QStringLiteral("ch")
                    || mora.onset == QStringLiteral("j");
                if (!palatal)
                    mora.onset += u'y';
                mora.vowel = syllabary().value(next).vowel;
            } else if (isSmallVowel(next)) {
                // ウァ gives "w"+"a" and イェ gives "y"+"e"; any other onset stays, so ファ is "f"+"a".
                if (mora.onset.isEmpty() && mora.vowel == QStringLiteral("u"))
                    mora.onset = QStringLiteral("w");
                else if (mora.onset.isEmpty() && mora.vowel == QStringLiteral("i"))
                    mora.onset = QStringLiteral("y");
                mora.vowel = syllabary().value(next).vowel;
            } else {
                break;
            }
            ++i;
        }
        // Example がっこう: ッ sets the flag and コ gives ガ the coda "k", so the syllables are "gak" and
        // "koo".
        if (doubleNext && !out.isEmpty() && !mora.onset.isEmpty() && out.back().coda.isEmpty())
            out.back().coda = geminate(mora.onset);
        // The flag is cleared even when nothing doubled, for example ッ before a bare vowel.
        doubleNext = false;
        // A bare vowel after a short one of its own syllable: a long vowel
        // (ou, uu, oo, ii, ee) or one of the diphthongs ai, ei, oi.
        if (mora.onset.isEmpty() && !out.isEmpty() && out.back().coda.isEmpty() && out.back().vowel.size() == 1) {
            const QString pair = out.back().vowel + mora.vowel;
            static const QHash<QString, QString> merged = {
                {QStringLiteral("ou"), QStringLiteral("oo")}, {QStringLiteral("uu"), QStringLiteral("uu")},
                {QStringLiteral("oo"), QStringLiteral("oo")}, {QStringLiteral("ii"), QStringLiteral("ii")},
                {QStringLiteral("ee"), QStringLiteral("ee")}, {QStringLiteral("ai"), QStringLiteral("ai")},
                {QStringLiteral("ei"), QStringLiteral("ei")}, {QStringLiteral("oi"), QStringLiteral("oi")},
            };
            const auto m = merged.constFind(pair);
            // A pair not in the table, such as "ae", starts a syllable of its own.
            if (m != merged.constEnd()) {
                out.back().vowel = *m;
                continue;
            }
        }
        out.push_back({mora.onset, mora.vowel, {}, false});
    }
    if (!out.isEmpty())
        out[out.size() >= 2 ? out.size() - 2 : 0].stressed = true;
    return out;
}

namespace {

// A syllable spelt in a voice's phones.
struct Spelling {
    QHash<QString, QStringList> consonants;
    QHash<QString, QString> vowels;
    QString n, m, ng;  // the moraic n, before a labial, before a velar
};

// An onset the table lacks yields no phones.
QStringList consonantPhones(const Spelling& s, const QString& onset)
{
    if (onset.isEmpty())
        return {};
    const auto it = s.consonants.constFind(onset);
    if (it != s.consonants.constEnd())
        return *it;
    // A palatalised consonant: the consonant and a y.
    if (onset.endsWith(u'y') && onset.size() > 1)
        return consonantPhones(s, onset.chopped(1)) + s.consonants.value(QStringLiteral("y"));
    return {};
}

QString moraicN(const Spelling& s, const QString& nextOnset)
{
    // Before b, p or m the n is m, before k or g it is ng, and otherwise it is n, at the end of
    // the word too.
    if (nextOnset.startsWith(u'b') || nextOnset.startsWith(u'p') || nextOnset.startsWith(u'm'))
        return s.m;
    if (nextOnset.startsWith(u'k') || nextOnset.startsWith(u'g'))
        return s.ng;
    return s.n;
}

// Per syllable: its phones, the stressed one marked.
QVector<QStringList> spell(const Spelling& s, const QVector<Syllable>& syllables)
{
    QVector<QStringList> out;
    for (qsizetype i = 0; i < syllables.size(); ++i) {
        const Syllable& syl = syllables[i];
        QStringList phones = consonantPhones(s, syl.onset);
        // The vowel is empty only for a syllable made by a leading ン.
        if (!syl.vowel.isEmpty())
            phones << s.vowels.value(syl.vowel);
        const QString nextOnset = i + 1 < syllables.size() ? syllables[i + 1].onset : QString();
        // Any other coda is a consonant onset such as "k" or "t", spelt as one.
        if (syl.coda == QStringLiteral("n"))
            phones << moraicN(s, nextOnset);
        else if (!syl.coda.isEmpty())
            phones << consonantPhones(s, syl.coda);
        out.push_back(phones);
    }
    return out;
}

const Spelling& festivalSpelling()
{
    static const Spelling s = [] {
        Spelling f;
        const char* pairs[][2] = {
            {"k", "k"},   {"g", "g"}, {"s", "s"}, {"sh", "sh"}, {"z", "z"}, {"j", "jh"}, {"t", "t"},
            {"ch", "ch"}, {"d", "d"}, {"n", "n"}, {"h", "hh"},  {"f", "f"}, {"b", "b"},  {"p", "p"},
            {"m", "m"},   {"y", "y"}, {"r", "r"}, {"w", "w"},   {"v", "v"},
        };
        for (const auto& p : pairs)
            f.consonants.insert(QString::fromLatin1(p[0]), {QString::fromLatin1(p[1])});
        // "ts" is spelt as two phones, t and s.
        f.consonants.insert(QStringLiteral("ts"), {QStringLiteral("t"), QStringLiteral("s")});
        const char* vowels[][2] = {
            {"a", "aa"},  {"i", "iy"},  {"u", "uw"},  {"e", "eh"},  {"o", "ow"},  {"aa", "aa"}, {"ii", "iy"},
            {"uu", "uw"}, {"ee", "ey"}, {"oo", "ow"}, {"ai", "ay"}, {"ei", "ey"}, {"oi", "oy"},
        };
        for (const auto& v : vowels)
            f.vowels.insert(QString::fromLatin1(v[0]), QString::fromLatin1(v[1]));
        f.n = QStringLiteral("n");
        f.m = QStringLiteral("m");
        f.ng = QStringLiteral("ng");
        return f;
    }();
    return s;
}

const Spelling& espeakSpelling(bool american)
{
    auto make = [](bool us) {
        Spelling e;
        const char* pairs[][2] = {
            {"k", "k"},   {"g", "g"},   {"s", "s"}, {"sh", "S"}, {"z", "z"}, {"j", "dZ"}, {"t", "t"},
            {"ch", "tS"}, {"ts", "ts"}, {"d", "d"}, {"n", "n"},  {"h", "h"}, {"f", "f"},  {"b", "b"},
            {"p", "p"},   {"m", "m"},   {"y", "j"}, {"r", "r"},  {"w", "w"}, {"v", "v"},
        };
        for (const auto& p : pairs)
            e.consonants.insert(QString::fromLatin1(p[0]), {QString::fromLatin1(p[1])});
        // The British open a; the American voice has none and takes the
        // vowel of "father".
        const char* vowels[][2] = {
            {"a", us ? "A:" : "a"}, {"i", "i:"},  {"u", "u:"},  {"e", "E"},   {"o", "oU"},  {"aa", "A:"}, {"ii", "i:"},
            {"uu", "u:"},           {"ee", "eI"}, {"oo", "oU"}, {"ai", "aI"}, {"ei", "eI"}, {"oi", "OI"},
        };
        for (const auto& v : vowels)
            e.vowels.insert(QString::fromLatin1(v[0]), QString::fromLatin1(v[1]));
        e.n = QStringLiteral("n");
        e.m = QStringLiteral("m");
        e.ng = QStringLiteral("N");
        return e;
    };
    // Both tables are built on the first call and shared afterwards.
    static const Spelling british = make(false), us = make(true);
    return american ? us : british;
}

}  // namespace

QString festivalEntry(const QString& word, const QString& kana)
{
    const QVector<Syllable> syl = syllables(kana);
    if (syl.isEmpty())
        return {};
    const QVector<QStringList> spelt = spell(festivalSpelling(), syl);
    // The output shape is ("word" nil (((t ow) 0) ...)), one ((phones) stress) group per syllable.
    QString entry = QStringLiteral("(\"%1\" nil (").arg(word);
    for (qsizetype i = 0; i < spelt.size(); ++i)
        entry += QStringLiteral("((%1) %2) ").arg(spelt[i].join(u' ')).arg(syl[i].stressed ? 1 : 0);
    // This removes the blank left after the last syllable.
    entry.chop(1);
    entry += QStringLiteral("))");
    return entry;
}

QStringList festivalPhones(const QString& kana)
{
    QStringList phones;
    // The phones are flattened in order; a non-kana reading gives an empty list.
    for (const QStringList& s : spell(festivalSpelling(), syllables(kana)))
        phones += s;
    return phones;
}

QString espeakPhonemes(const QString& kana, bool american)
{
    const QVector<Syllable> syl = syllables(kana);
    const QVector<QStringList> spelt = spell(espeakSpelling(american), syl);
    QString out;
    for (qsizetype i = 0; i < spelt.size(); ++i) {
        const QStringList& phones = spelt[i];
        // The count of onset phones gives the vowel's index. Example: stressed "kya" (British)
        // spells as k, j, a, and the mark goes before index 2, giving "kj'a".
        const QStringList onset = consonantPhones(espeakSpelling(american), syl[i].onset);
        for (qsizetype p = 0; p < phones.size(); ++p) {
            // The stress mark stands before the stressed vowel.
            if (syl[i].stressed && p == onset.size() && !syl[i].vowel.isEmpty())
                out += u'\'';
            // The phones are joined with no separator, so "too kyoo" with its stress comes out as
            // "t'oUkjoU".
            out += phones[p];
        }
    }
    return out;
}

}  // namespace KanaPhones
