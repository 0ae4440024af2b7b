#pragma once
// Japanese names in an English voice. The English synthesisers read a
// romanised name by their English spelling rules (Tochomae comes out as
// "Tokom", Ueno as "Weno"); the name's katakana reading says how it sounds.
// A reading is cut into syllables (a long vowel, a moraic n and the first
// half of a doubled consonant belong to the syllable before them; ai, ei and
// oi are one syllable each), the next-to-last syllable takes the stress as
// English speakers give it to such names, and each syllable is spelt in the
// phones of the voice.

#include <QString>
#include <QStringList>
#include <QVector>

namespace KanaPhones {

struct Syllable {
    QString onset;  // romanised consonants: "", "k", "ky", "sh", "ch", "ts", "j" ...
    QString vowel;  // "a" .. "o", long "aa" .. "oo", or "ai", "ei", "oi"
    QString coda;   // "n" for the moraic n, or the first half of a doubled consonant
    bool stressed = false;
};

// The syllables of a reading in katakana (hiragana is taken as katakana);
// empty when it holds anything that is not kana.
QVector<Syllable> syllables(const QString& kana);

// Festival's lexicon entry for a word with that reading, for lex.add.entry:
// ("word" nil (((t ow) 0) ((ch ow) 0) ((m aa) 1) ((eh) 0))); empty when the
// reading is not kana.
QString festivalEntry(const QString& word, const QString& kana);
// The same reading as Festival's US phones, in order.
QStringList festivalPhones(const QString& kana);

// The reading in eSpeak NG's phoneme notation for the English voices
// (British or American vowels), stress mark included, for [[ ]] input;
// empty when the reading is not kana.
QString espeakPhonemes(const QString& kana, bool american);

}  // namespace KanaPhones
