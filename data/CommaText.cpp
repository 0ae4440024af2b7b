/*
 * Splits the comma texts stored in the station data into items, and multi-line fields into lines.
 * splitCommaText is a single left-to-right scan over the text. splitLines collects what
 * forEachLine yields.
 */
#include "data/CommaText.h"

namespace {

bool isBlank(QChar c)
{
    // NUL (0) is not blank: it ends the text, so the blank-skipping loops stop there.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

}  // namespace

QStringList splitCommaText(QStringView text, qsizetype most)
{
    QStringList items;
    const qsizetype n = text.size();
    // Past the end, at gives a NUL, so every loop stops at the end without its own bounds check.
    auto at = [&](qsizetype i) { return i < n ? text[i] : QChar(u'\0'); };
    qsizetype p = 0;
    while (isBlank(at(p)))
        ++p;
    // With most at -1 the size never equals it, so there is no limit.
    while (at(p) != u'\0' && items.size() != most) {
        QString item;
        if (at(p) == u'"') {
            ++p;
            while (at(p) != u'\0') {
                if (at(p) == u'"') {
                    // `a, "b""c",,d` gives a, b"c, an empty item and d. An unclosed quote runs to
                    // the end of the text.
                    if (at(p + 1) == u'"') {
                        item.append(u'"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item.append(at(p++));
            }
        } else {
            const qsizetype begin = p;
            // An unquoted item also stops at a blank, so "a b" gives the two items a and b.
            while (at(p).unicode() > 32 && at(p) != u',')
                ++p;
            item = text.mid(begin, p - begin).toString();
        }
        items.append(item);
        while (isBlank(at(p)))
            ++p;
        if (at(p) == u',') {
            // Only one comma is taken, so a second comma starts an empty item. A trailing comma
            // leads to the end and adds nothing.
            do
                ++p;
            while (isBlank(at(p)));
        }
    }
    return items;
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    forEachLine(text, [&](QStringView line) {
        lines.append(line.toString());
        return true;
    });
    return lines;
}
