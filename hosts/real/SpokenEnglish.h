#pragma once
// English announcements as the synthesisers are to say them. The texts stay
// the system's own everywhere else (the state, the probe, the captions);
// only what a synthesiser is handed changes: the slips of the texts
// ("ofthe", "openning", a sentence begun in lower case), "JR" said as its
// letters, "No.13" as "Number 13", and every Japanese name given the sound
// of its katakana reading: a word of Festival's lexicon, or eSpeak NG's
// phoneme input.

#include "hosts/real/Readings.h"

#include <QString>

class SpokenEnglish {
public:
    enum class Voice { Festival, EspeakBritish, EspeakAmerican };

    explicit SpokenEnglish(const Readings& readings);

    // The text as the voice is to be handed it.
    QString forVoice(const QString& text, Voice voice) const;
    // The text's slips mended, "JR" and "No." spelt out: what every voice
    // is handed before the names.
    static QString corrected(const QString& text);

    // Festival's entries for the names (lex.add.entry lines), to evaluate
    // after selecting the voice, and the word each name is handed as.
    QString festivalLexicon() const;
    static QString festivalWord(const QString& spelling);

private:
    const Readings& m_readings;
};
