/*
 * Builds one ordered chain of stretches per line from the generator's stroke table, mapping each
 * station to its row in that chain, and then returns the points between any two rows. parse must
 * run first. lineIndex turns a line name into the number that the faster path overload takes, and
 * rowOf gives the row numbers that both path overloads expect.
 */
#include "data/MapStrokes.h"

#include "core/TsvTable.h"

MapStrokes MapStrokes::parse(const QString& tsvText)
{
    MapStrokes strokes;
    const TsvTable table = TsvTable::parse(tsvText, QStringLiteral("route_map_strokes.tsv"),
                                           {QStringLiteral("ROSEN_J"), QStringLiteral("FROM"), QStringLiteral("TO"),
                                            QStringLiteral("X1"), QStringLiteral("Y1"), QStringLiteral("X2"),
                                            QStringLiteral("Y2")});
    if (!table.ok()) {
        strokes.m_error = table.error();
        return strokes;
    }
    for (const TsvRow& r : table) {
        bool ok[4] = {};
        const QPointF a(r[u"X1"].toDouble(&ok[0]), r[u"Y1"].toDouble(&ok[1]));
        const QPointF b(r[u"X2"].toDouble(&ok[2]), r[u"Y2"].toDouble(&ok[3]));
        // try_emplace gives a line the next index only on its first row, so line indices follow
        // the order in which lines first appear in the table.
        auto [index, added] = strokes.m_lineIndex.try_emplace(r[u"ROSEN_J"], int(strokes.m_lines.size()));
        if (added)
            strokes.m_lines.emplace_back();
        Line& line = strokes.m_lines[index->second];
        // Each row follows the one before: the first names both ends.
        const bool inOrder = line.rows.empty()
            || (line.rows.count(r[u"FROM"]) && line.rows.at(r[u"FROM"]) == int(line.stretches.size()));
        // A row is dropped when a coordinate is unreadable, when its FROM is not the station the
        // chain currently ends at, or when its TO is already in the chain. For example, after A to
        // B, a row B to A is rejected because A already holds row 0.
        if (!(ok[0] && ok[1] && ok[2] && ok[3]) || !inOrder || line.rows.count(r[u"TO"])) {
            if (strokes.m_error.isEmpty())
                strokes.m_error
                    = QStringLiteral("unreadable stroke %1 %2 - %3").arg(r[u"ROSEN_J"], r[u"FROM"], r[u"TO"]);
            continue;
        }
        // The first row of a line places FROM at row 0; each accepted row then gives TO the new
        // stretch count, so A to B then B to C yields A=0, B=1, C=2.
        if (line.rows.empty())
            line.rows[r[u"FROM"]] = 0;
        line.stretches.push_back({a, b});
        line.rows[r[u"TO"]] = int(line.stretches.size());
    }
    return strokes;
}

int MapStrokes::lineIndex(const QString& line) const
{
    const auto l = m_lineIndex.find(line);
    return l == m_lineIndex.end() ? -1 : l->second;
}

int MapStrokes::rowOf(const QString& line, const QString& station) const
{
    const int l = lineIndex(line);
    if (l < 0)
        return -1;
    const auto r = m_lines[l].rows.find(station);
    return r == m_lines[l].rows.end() ? -1 : r->second;
}

std::vector<QPointF> MapStrokes::path(const QString& line, int from, int to) const
{
    std::vector<QPointF> points;
    path(lineIndex(line), from, to, points);
    return points;
}

void MapStrokes::path(int line, int from, int to, std::vector<QPointF>& points) const
{
    points.clear();
    const int count = line < 0 || line >= int(m_lines.size()) ? 0 : int(m_lines[line].stretches.size());
    // Rows run from 0 to count. Equal rows, an unknown line or an out-of-range row all leave
    // points empty, because points was cleared above.
    if (from < 0 || to < 0 || from > count || to > count || from == to)
        return;
    const auto& s = m_lines[line].stretches;
    if (from < to) {
        for (int i = from; i < to; ++i) {
            points.push_back(s[i].a);
            points.push_back(s[i].b);
        }
    } else {
        // Going backwards walks stretches from from-1 down to to with their ends swapped, so
        // path(l, 2, 0) yields s[1].b, s[1].a, s[0].b, s[0].a.
        for (int i = from - 1; i >= to; --i) {
            points.push_back(s[i].b);
            points.push_back(s[i].a);
        }
    }
}
