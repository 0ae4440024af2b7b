#pragma once
// Splitting of the stored list texts: timetable hour lines, RINSETU, ZAHYO,
// and multi-line fields into their lines.

#include <QString>
#include <QStringList>

// Items of a comma text. Leading control characters and blanks are skipped;
// an item is a double-quoted text (two quotes inside stand for one) or a run
// of characters above blank that are not commas; after an item, blanks and one
// comma with the blanks after it are skipped. Two commas in a row give an
// empty item; a trailing comma adds nothing. A NUL ends the text.
// At most `most` items are taken when it is not negative.
QStringList splitCommaText(QStringView text, qsizetype most = -1);

// Lines of a multi-line text: a line ends at CR, LF or CR LF; a line break at
// the very end adds no empty line.
QStringList splitLines(QStringView text);

// Calls f(line) for the lines splitLines gives, in order, until f returns
// false: a reader that needs the first lines of a long text leaves the rest
// unread.
template <typename F>
void forEachLine(QStringView text, F&& f)
{
    qsizetype begin = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (!f(text.sliced(begin, i - begin)))
                return;
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            begin = i + 1;
        }
    }
    if (begin < n)
        f(text.sliced(begin));
}
