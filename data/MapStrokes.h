#pragma once
// The line strokes of the route map picture, as its generator drew them:
// for each line, the stretch from each station row to the next one in
// picture coordinates. Trains on the map move along them.

#include <QPointF>
#include <QString>

#include <map>
#include <vector>

class MapStrokes {
public:
    // Reads the generator's table (ROSEN_J, FROM, TO, X1, Y1, X2, Y2); rows
    // it cannot read are left out, and error() names the first.
    static MapStrokes parse(const QString& tsvText);
    const QString& error() const { return m_error; }

    // The row index of a station on its line, or -1.
    int rowOf(const QString& line, const QString& station) const;
    // The points of the line's strokes from row `from` to row `to` (either
    // way): the stretches between them joined end to end. Empty when the
    // line has no such rows.
    std::vector<QPointF> path(const QString& line, int from, int to) const;
    // The same by the line's index (lineIndex), without looking its name up:
    // for callers that place hundreds of trains many times a second.
    int lineIndex(const QString& line) const;
    void path(int line, int from, int to, std::vector<QPointF>& points) const;

private:
    struct Stretch {
        QPointF a;  // at the row
        QPointF b;  // at the next row
    };
    struct Line {
        std::map<QString, int> rows;
        std::vector<Stretch> stretches;  // stretches[i]: row i to row i + 1
    };
    std::map<QString, int> m_lineIndex;
    std::vector<Line> m_lines;
    QString m_error;
};
