#pragma once
// The per-slot lists derived from a station row's timetable texts.
//
// Working timetable line: "HH:MM-HH:MM text": arrival (a minute before the
// departure), "-", departure, a blank, the legend text(s).
// Terminal arrival line: "HH:MM-HH:MM", the window in which a train ending here
// arrives and leaves.
// Passing line: "HH:MM", the minute a train runs through.
//
// Positions inside items are code page 932 byte positions (see ShiftJisText.h).
// A minute that is not a number raises ConversionError.
//
// A field yields at most kMostTimetableItems lines: a track takes one train
// a minute, and a day has 1440 of them; a field of more items than four
// times that is damaged, and the rest of it is not read, so that no field,
// however long, slows the station move or the clock tick.

#include <QString>
#include <QStringList>

constexpr qsizetype kMostTimetableItems = 4 * 1440;

// Of a legend line the first kMostLegendEntries entries are read. A board
// names its trains by a handful of codes (no line of the network has more
// than twenty); a legend of more entries than this is damaged, and each
// entry read costs the station move time.
constexpr qsizetype kMostLegendEntries = 1024;

// Builds one line per departure item of the hour lines (line 2 on) of a
// timetable field. lineText is the line under construction; it carries over
// from call to call, so an item whose code is in no legend entry repeats the
// line built last.
QStringList deriveWorkingTimetable(const QString& field, QString& lineText);

// One line per minute item of every hour line (line 0 on) of a passing field.
QStringList derivePassingList(const QString& field);

// Arrival windows of the items of a neighbour's timetable field whose code
// just before the minute equals terminalCode.
QStringList scanTerminalArrivals(const QString& field, const QString& terminalCode);

// Whether the train of a working timetable or terminal arrival line stands
// at the platform during the minute `now` (minutes since midnight): it
// arrived in that minute or before and leaves in a later one. A line that
// runs past midnight wraps around it; times that are no clock time, and a
// departure more than half a day after the arrival (read as one before
// it), never stand.
bool standsAt(QStringView line, int now);

// The minutes since midnight of a clock time "HH:MM" at byte positions
// start..start+4 of a line; -1 when they hold no clock time.
int clockMinuteAt(QStringView line, int start);
