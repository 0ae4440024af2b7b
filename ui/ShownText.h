#pragma once
// How much of a control's text the window lays out. No label, button or
// panel of the window is wide enough to show more than a few hundred
// characters, and a memo holds a day's timetable of a track in a few
// thousand: laying out a damaged value of a megabyte would hold the station
// move and every repaint for seconds, to show nothing more. A memo's line is
// laid out whole however narrow the memo, so its lines are cut like a
// caption (no timetable line of the network is longer than 120).

#include <QString>

constexpr qsizetype kMostShownCharacters = 4096;
constexpr qsizetype kMostMemoCharacters = 65536;

// The text up to `most` characters, a surrogate pair never cut.
inline QString shownText(const QString& text, qsizetype most = kMostShownCharacters)
{
    if (text.size() <= most)
        return text;
    const qsizetype cut = text[most - 1].isHighSurrogate() ? most - 1 : most;
    return text.left(cut);
}

// A memo's text: up to kMostMemoCharacters in all, each line up to
// kMostShownCharacters.
inline QString shownMemoText(const QString& text)
{
    const QString whole = shownText(text, kMostMemoCharacters);
    QString shown;
    shown.reserve(whole.size());
    for (qsizetype begin = 0; begin <= whole.size();) {
        qsizetype end = whole.indexOf(u'\n', begin);
        if (end < 0)
            end = whole.size();
        shown += shownText(whole.sliced(begin, end - begin));
        if (end < whole.size())
            shown += u'\n';
        begin = end + 1;
    }
    return shown;
}
