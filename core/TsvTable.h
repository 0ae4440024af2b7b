#pragma once
// The network tables' one reader: a tab-separated UTF-8 table read by column
// name, so that a column may move or a new one come in without a reader
// noticing. Lines beginning with '#' are comments, empty lines are skipped,
// and the column names stand on the first comment line that holds a tab:
//
//   # what the table is for ...
//   #ROSEN_J	EKI_J	SRC
//   銀座線	渋谷	G01
//
// The tools read strictly (a row with another number of cells than the
// header is an error); the program's own reading of a table the user may
// have edited takes such rows as they come, missing cells empty.

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TsvRow {
public:
    // The cell of the named column; empty when the row has no such cell.
    QString operator[](QStringView column) const;
    // 1-based line number in the file, for messages.
    int lineNumber() const { return m_line; }

private:
    friend class TsvTable;
    std::shared_ptr<const QHash<QString, int>> m_columns;
    QStringList m_cells;
    int m_line = 0;
};

class TsvTable {
public:
    enum class Rows {
        Exact,    // a row must have as many cells as the header
        Lenient,  // missing cells read as empty, surplus ones are dropped
    };

    // Reads the file; `required` names the columns the caller reads, each of
    // which the header must hold. On failure the table is empty and error()
    // says why, naming the file and the line.
    static TsvTable read(const QString& path, const QStringList& required, Rows rows = Rows::Exact);
    // The same for a table's text; `name` stands for the file in messages.
    static TsvTable parse(const QString& text, const QString& name, const QStringList& required,
                          Rows rows = Rows::Exact);

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    const QStringList& columns() const { return m_header; }

    const std::vector<TsvRow>& rows() const { return m_rows; }
    std::vector<TsvRow>::const_iterator begin() const { return m_rows.begin(); }
    std::vector<TsvRow>::const_iterator end() const { return m_rows.end(); }
    std::size_t size() const { return m_rows.size(); }

private:
    QStringList m_header;
    std::vector<TsvRow> m_rows;
    QString m_error;
};
