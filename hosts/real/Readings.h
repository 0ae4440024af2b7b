#pragma once
// The readings handed to the synthesisers: one table of the names the
// announcements say (readings.tsv: the stations, the destinations beyond
// the subway, the kinds of train, the lines one changes to), each with its
// katakana as it is said and its spelling in the English texts, and the few
// words of the announcements' own fragments that the Japanese dictionary
// reads wrongly. A name is read only where it stands whole, never inside a
// longer name (春日 inside 北春日部); where names start at the same place
// the longest wins.

#include <QHash>
#include <QString>
#include <QVector>

class Readings {
public:
    // The fragments' words only; names come from load() or add().
    Readings();
    // Reads the table of columns NAME, KANA and LATIN (core/TsvTable.h; "-"
    // for a name the Japanese texts do not write or a spelling the English
    // ones do not; LATIN may be left out); false when the file cannot be
    // read as that table, keeping what was there.
    bool load(const QString& tsvPath);
    void add(const QString& name, const QString& reading, const QString& latin = {});
    int size() const { return int(m_names.size()); }

    // The text as the Japanese voice is to read it: the names and words in
    // their readings, and no blank where it would only make a pause next to
    // one the punctuation makes already.
    QString japanese(const QString& text) const;

    struct Latin {
        QString spelling;  // as the English texts write it: "Omote-sando"
        QString reading;   // its katakana: オモテサンドー
    };
    // The English spellings with their readings, longest first.
    const QVector<Latin>& latinNames() const { return m_latin; }

    // Whether a character can be part of a name: a whole name has none of
    // these right before it, nor right after it (but for 行き, "bound for").
    static bool isNameCharacter(QChar c);

private:
    struct Entry {
        QString written;  // folded (see fold())
        QString reading;
        bool wholeName;
    };
    static QString fold(const QString& text);
    void index();

    QVector<Entry> m_names;                // names and words, in the order added
    QHash<QChar, QVector<int>> m_byFirst;  // entries by first character, longest first
    QVector<Latin> m_latin;
};
