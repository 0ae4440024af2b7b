/*
 * Reads a tab-separated UTF-8 table whose column names come from the first comment line holding a
 * tab, and hands out rows whose cells are looked up by column name. read loads a file and passes
 * its text to parse, which builds the rows and checks the header. Every row of a table shares one
 * name-to-index map with the others, so a row can be copied out of its table and still be read. A
 * failed table keeps only its error text.
 */
#include "core/TsvTable.h"

#include <QFile>
#include <QFileInfo>

QString TsvRow::operator[](QStringView column) const
{
    // A default-made row has no map and answers every name with an empty cell, as does a name the
    // header lacks.
    const int index = m_columns ? m_columns->value(column.toString(), -1) : -1;
    // A short row read leniently has fewer cells than the header; a column beyond its last cell
    // reads as empty.
    return index >= 0 && index < m_cells.size() ? m_cells[index] : QString();
}

TsvTable TsvTable::read(const QString& path, const QStringList& required, Rows rows)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TsvTable failed;
        failed.m_error = QStringLiteral("cannot read %1").arg(path);
        return failed;
    }
    return parse(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName(), required, rows);
}

TsvTable TsvTable::parse(const QString& text, const QString& name, const QStringList& required, Rows rows)
{
    TsvTable table;
    // Clears the rows so that a failed table holds none, and puts the source name in front of the
    // message.
    auto fail = [&](const QString& message) {
        table.m_rows.clear();
        table.m_error = name + QStringLiteral(": ") + message;
        return table;
    };
    // Shared, not copied, into each row; every row points at the same map that the header fills
    // in.
    auto columns = std::make_shared<QHash<QString, int>>();
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Lets files saved with CR LF line ends read the same as LF ones.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const int lineNumber = int(i + 1);
        if (line.startsWith(u'#')) {
            // Only the first comment line with a tab sets the header; later ones are plain
            // comments. A duplicated name maps to its last column, because insert overwrites.
            if (table.m_header.isEmpty() && line.contains(u'\t')) {
                // mid(1) drops the '#': "#ROSEN_J\tEKI_J" gives ROSEN_J at 0 and EKI_J at 1.
                table.m_header = line.mid(1).split(u'\t');
                for (int c = 0; c < table.m_header.size(); ++c)
                    columns->insert(table.m_header[c], c);
            }
            continue;
        }
        if (line.isEmpty())
            continue;
        if (table.m_header.isEmpty())
            return fail(QStringLiteral("line %1 comes before the column names (#NAME<TAB>NAME...)").arg(lineNumber));
        TsvRow row;
        row.m_columns = columns;
        row.m_cells = line.split(u'\t');
        row.m_line = lineNumber;
        if (rows == Rows::Exact && row.m_cells.size() != table.m_header.size())
            return fail(QStringLiteral("line %1 has %2 cells for %3 columns")
                            .arg(lineNumber)
                            .arg(row.m_cells.size())
                            .arg(table.m_header.size()));
        table.m_rows.push_back(std::move(row));
    }
    // Text with no header and no required columns still parses as an empty, ok table.
    if (table.m_header.isEmpty() && !required.isEmpty())
        return fail(QStringLiteral("no column names (#NAME<TAB>NAME...)"));
    // The required columns are checked only after every row, so a bad row is reported before a
    // missing column.
    for (const QString& column : required)
        if (!columns->contains(column))
            return fail(QStringLiteral("no column %1").arg(column));
    return table;
}
