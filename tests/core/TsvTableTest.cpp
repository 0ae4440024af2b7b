/*
 * Checks the tab-separated table reader. A '#' line holding a tab names the columns; other '#'
 * lines and blank lines are skipped, and rows are then read by column name. `parse` takes the
 * text, a source name used in errors, the columns that must exist and a row mode; `read` loads a
 * file first. Errors name the source and the line, and a table that fails holds no rows.
 */
#include "core/TsvTable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kTable = QStringLiteral("# A comment line without a tab.\n"
                                      "#EKI_J\tROSEN_J\tSRC\n"
                                      "\n"
                                      "渋谷\t銀座線\tG01\r\n"
                                      "# a comment between rows\n"
                                      "表参道\t銀座線\t\n");

TEST(TsvTable, ReadsCellsByColumnNameWhereverTheColumnStands)
{
    const TsvTable table = TsvTable::parse(kTable, QStringLiteral("t.tsv"),
                                           {QStringLiteral("ROSEN_J"), QStringLiteral("SRC")});
    ASSERT_TRUE(table.ok()) << table.error().toStdString();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.rows()[0][u"ROSEN_J"], QStringLiteral("銀座線"));
    EXPECT_EQ(table.rows()[0][u"SRC"], QStringLiteral("G01"));  // the line's CR is not part of the cell
    EXPECT_EQ(table.rows()[1][u"EKI_J"], QStringLiteral("表参道"));
    EXPECT_EQ(table.rows()[1][u"SRC"], QString());
    // A column that is not in the header reads as empty, not as an error.
    EXPECT_EQ(table.rows()[1][u"NO_SUCH_COLUMN"], QString());
    // Row line numbers count every line of the text, starting at 1.
    EXPECT_EQ(table.rows()[0].lineNumber(), 4);
    EXPECT_EQ(table.rows()[1].lineNumber(), 6);
}

// In Exact mode every row must have as many cells as there are columns, while Lenient mode accepts
// short and long rows. In both modes, a data row before the header and a missing required column
// are errors.
TEST(TsvTable, RefusesWhatAToolCannotTrustWithTheLineNamed)
{
    const struct {
        const char* text;
        TsvTable::Rows rows;
        const char* error;  // empty: read
    } cases[] = {
        {"#A\tB\nx\ty\n", TsvTable::Rows::Exact, ""},
        {"#A\tB\nx\n", TsvTable::Rows::Exact, "t.tsv: line 2 has 1 cells for 2 columns"},
        {"#A\tB\nx\ty\tz\n", TsvTable::Rows::Exact, "t.tsv: line 2 has 3 cells for 2 columns"},
        {"#A\tB\nx\n", TsvTable::Rows::Lenient, ""},
        {"#A\tB\nx\ty\tz\n", TsvTable::Rows::Lenient, ""},
        {"x\ty\n#A\tB\n", TsvTable::Rows::Lenient, "t.tsv: line 1 comes before the column names (#NAME<TAB>NAME...)"},
        {"# nothing but a comment\n", TsvTable::Rows::Exact, "t.tsv: no column names (#NAME<TAB>NAME...)"},
        {"#A\tC\nx\ty\n", TsvTable::Rows::Exact, "t.tsv: no column B"},
    };
    for (const auto& c : cases) {
        const TsvTable table = TsvTable::parse(QString::fromUtf8(c.text), QStringLiteral("t.tsv"),
                                               {QStringLiteral("A"), QStringLiteral("B")}, c.rows);
        EXPECT_EQ(table.error(), QString::fromUtf8(c.error)) << c.text;
        if (!table.ok())
            EXPECT_EQ(table.size(), 0u) << c.text;
    }
    // With no required columns, a short row's missing cell reads as empty.
    const TsvTable lenient = TsvTable::parse(QStringLiteral("#A\tB\nx\n"), QStringLiteral("t.tsv"), {},
                                             TsvTable::Rows::Lenient);
    EXPECT_EQ(lenient.rows()[0][u"B"], QString());
}

TEST(TsvTable, ReadsAFileAndNamesOneItCannotRead)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("lines.tsv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kTable.toUtf8());
    file.close();
    const TsvTable table = TsvTable::read(file.fileName(), {QStringLiteral("EKI_J")});
    ASSERT_TRUE(table.ok());
    EXPECT_EQ(table.rows()[0][u"EKI_J"], QStringLiteral("渋谷"));

    const QString missing = dir.filePath(QStringLiteral("missing.tsv"));
    // The error names the full path that could not be read.
    EXPECT_EQ(TsvTable::read(missing, {}).error(), QStringLiteral("cannot read ") + missing);
}

}  // namespace
