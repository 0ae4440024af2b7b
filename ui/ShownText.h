#pragma once
// How much of a control's text the window lays out. No label, button or
// panel of the window is wide enough to show more than a few hundred
// characters, and a memo holds a day's timetable of a track in a few
// thousand: laying out a damaged value of a megabyte would hold the station
// move and every repaint for seconds, to show nothing more.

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
