/*
 * Tests the spoken English layer: the fixed text repairs every voice gets, the swap of known
 * Japanese names for the sound of their readings, the kana-to-phone conversion behind that swap,
 * and the Festival lexicon built from the network's full readings table. A SpokenEnglish built on
 * a Readings table supplies forVoice and festivalLexicon, both drawn from the same names.
 * corrected, festivalWord and the KanaPhones functions are called through the class name, with no
 * instance.
 */
#include "hosts/real/SpokenEnglish.h"
#include "hosts/real/KanaPhones.h"
#include "hosts/real/Readings.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// The texts' slips and abbreviations, mended for every voice; the rest of
// a text is left as it is.
TEST(SpokenEnglishTest, TheTextsSlipsAndAbbreviations)
{
    // Each case pairs an input with the exact text expected. The sixth case holds near misses such
    // as DJR, ofthem and No.X, which stay untouched, so the repairs match whole words only and No.
    // only before a number.
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {". Stand clear ofthe openning doors and watch your step. thank you for using ",
         ". Stand clear of the opening doors and watch your step. Thank you for using "},
        {". Please, keep in mind that you can not get on this train. thank you.",
         ". Please, keep in mind that you can not get on this train. Thank you."},
        {"Transfers to the JR Lines and the Ginza Line", "Transfers to the J R Lines and the Ginza Line"},
        {"Thank you for using No.13 Line", "Thank you for using Number 13 Line"},
        {"Track 3.5 is closed. No. 7 Line", "Track 3.5 is closed. Number 7 Line"},
        // Only the words themselves.
        {"JRX, DJR, ofthem, No.X, Noon.", "JRX, DJR, ofthem, No.X, Noon."},
        {"", ""},
    };
    // The input is streamed after the check, so a failure names its own case.
    for (const auto& c : cases)
        EXPECT_EQ(SpokenEnglish::corrected(QString::fromUtf8(c.text)), QString::fromUtf8(c.said)) << c.text;
}

// Japanese names take the sound of their reading: Festival gets a word of
// its lexicon, eSpeak NG the phonemes; whole names only, the longest first.
TEST(SpokenEnglishTest, NamesGetTheirReadingsSound)
{
    // Shinjuku and Shinjuku-sanchome overlap, which tests the longest-first rule:
    // Shinjuku-sanchome must be matched whole, not as Shinjuku followed by leftover text.
    Readings r;
    r.add({}, QStringLiteral("トチョーマエ"), QStringLiteral("Tochomae"));
    r.add({}, QStringLiteral("オモテサンドー"), QStringLiteral("Omote-sando"));
    r.add({}, QStringLiteral("シンジュク"), QStringLiteral("Shinjuku"));
    r.add({}, QStringLiteral("シンジュクサンチョーメ"), QStringLiteral("Shinjuku-sanchome"));
    r.add({}, QStringLiteral("ギンザ"), QStringLiteral("Ginza"));
    const SpokenEnglish english(r);
    // For Festival the name keeps its letters but loses its hyphen, so it becomes one lexicon word
    // (Omote-sando gives Omotesando). Shinjuku-nishiguchi has no reading and stays as it is.
    // Ginzaline and XGinza also stay, because only whole names match.
    const struct {
        const char* text;
        const char* festival;
    } cases[] = {
        {"Tochomae. Tochomae. Stand clear ofthe openning doors. thank you for using Oedo Line",
         "Tochomae. Tochomae. Stand clear of the opening doors. Thank you for using Oedo Line"},
        {"the train going to Omote-sando will be", "the train going to Omotesando will be"},
        {"Shinjuku-sanchome. Shinjuku. Shinjuku-nishiguchi", "Shinjukusanchome. Shinjuku. Shinjuku-nishiguchi"},
        {"Ginza Line, Ginzaline, XGinza", "Ginza Line, Ginzaline, XGinza"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(english.forVoice(QString::fromUtf8(c.text), SpokenEnglish::Voice::Festival),
                  QString::fromUtf8(c.festival))
            << c.text;
    // For eSpeak NG the name is replaced by phonemes in double brackets. The British and American
    // results differ only in the vowel of the stressed syllable.
    EXPECT_EQ(english.forVoice(QStringLiteral("Soon, Tochomae."), SpokenEnglish::Voice::EspeakBritish),
              QStringLiteral("Soon, [[toUtSoUm'aE]]."));
    EXPECT_EQ(english.forVoice(QStringLiteral("Soon, Tochomae."), SpokenEnglish::Voice::EspeakAmerican),
              QStringLiteral("Soon, [[toUtSoUm'A:E]]."));

    const QString lexicon = english.festivalLexicon();
    EXPECT_TRUE(lexicon.contains(
        QStringLiteral("(lex.add.entry '(\"tochomae\" nil (((t ow) 0) ((ch ow) 0) ((m aa) 1) ((eh) 0))))\n")))
        << lexicon.toStdString();
    // There is one entry per added reading, five in all, and no entry for any other word of the
    // texts.
    EXPECT_EQ(lexicon.count(QStringLiteral("lex.add.entry")), 5);
}

// A reading in syllables and phones: the long vowel, the moraic n, the
// doubled consonant and ai/ei/oi keep to their syllable, the stress falls on
// the next-to-last syllable, and a final vowel is never lost.
TEST(SpokenEnglishTest, ReadingsInPhones)
{
    // Each kana reading is checked in both phone forms. The kanji case gives empty results,
    // because only kana is converted.
    const struct {
        const char* kana;
        const char* festival;
        const char* espeakBritish;
    } cases[] = {
        {"トチョーマエ", "t ow ch ow m aa eh", "toUtSoUm'aE"},
        {"ウエノ", "uw eh n ow", "u:'EnoU"},
        {"オシアゲ", "ow sh iy aa g eh", "oUSi:'agE"},
        {"ニッポリ", "n iy p p ow r iy", "ni:pp'oUri:"},
        {"シンバシ", "sh iy m b aa sh iy", "Si:mb'aSi:"},
        {"ギンザ", "g iy n z aa", "g'i:nza"},
        {"ケーオー", "k ey ow", "k'eIoU"},
        {"ガイエンマエ", "g ay eh m m aa eh", "gaIEmm'aE"},
        {"ツクバ", "t s uw k uw b aa", "tsu:k'u:ba"},
        {"キョーバシ", "k y ow b aa sh iy", "kjoUb'aSi:"},
        {"ジングーマエ", "jh iy ng g uw m aa eh", "dZi:Ngu:m'aE"},
        {"ティーエイチ", "t iy ey ch iy", "ti:'eItSi:"},
        {"ミタ", "m iy t aa", "m'i:ta"},
        {"コージマチ", "k ow jh iy m aa ch iy", "koUdZi:m'atSi:"},
        {"東京", "", ""},
    };
    for (const auto& c : cases) {
        const QString kana = QString::fromUtf8(c.kana);
        // Festival phones are joined with spaces for comparison. Passing false to espeakPhonemes
        // gives the British form, matching the espeakBritish column.
        EXPECT_EQ(KanaPhones::festivalPhones(kana).join(u' '), QString::fromUtf8(c.festival)) << c.kana;
        EXPECT_EQ(KanaPhones::espeakPhonemes(kana, false), QString::fromUtf8(c.espeakBritish)) << c.kana;
    }
    // The entry groups phones by syllable, with stress 1 on the next-to-last syllable. For the two
    // syllables of ginza, that makes "g iy n" 1 and "z aa" 0.
    EXPECT_EQ(KanaPhones::festivalEntry(QStringLiteral("ginza"), QStringLiteral("ギンザ")),
              QStringLiteral("(\"ginza\" nil (((g iy n) 1) ((z aa) 0)))"));
    // A reading with no kana yields no entry at all.
    EXPECT_TRUE(KanaPhones::festivalEntry(QStringLiteral("x"), QStringLiteral("Tokyo")).isEmpty());
}

// Every English name of the network's table has a lexicon word of its own.
TEST(SpokenEnglishTest, TheNetworkLexicon)
{
    Readings r;
    // The source-folder macro and the path literal join into one string. ASSERT ends the test at
    // once if the table does not load.
    ASSERT_TRUE(r.load(QStringLiteral(QUOREL_TEST_SOURCE_DIR "/data/network/readings.tsv")));
    const QString lexicon = SpokenEnglish(r).festivalLexicon();
    QSet<QString> words;
    for (const Readings::Latin& l : r.latinNames())
        words.insert(SpokenEnglish::festivalWord(l.spelling).toLower());
    EXPECT_GT(words.size(), 300);
    // The lexicon must hold exactly one entry per distinct word, with none extra and none missing.
    EXPECT_EQ(lexicon.count(QStringLiteral("lex.add.entry")), words.size());
    for (const QString& word : words)
        EXPECT_TRUE(lexicon.contains(QStringLiteral("'(\"%1\" nil").arg(word))) << word.toStdString();
}

}  // namespace
