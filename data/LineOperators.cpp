/*
 * Reads the OPERATOR column of the embedded line table into a hash keyed by ROSEN_J on the first
 * call, then serves every later lookup from that hash.
 */
#include "data/LineOperators.h"

#include "core/TsvTable.h"
#include "data/EmbeddedTables.h"

#include <QHash>

namespace {

QHash<QString, QString> readOperators()
{
    const std::string_view text = embeddedNetworkTable("lines.tsv");
    const TsvTable table = TsvTable::parse(QString::fromUtf8(text.data(), qsizetype(text.size())),
                                           QStringLiteral("lines.tsv"),
                                           {QStringLiteral("ROSEN_J"), QStringLiteral("OPERATOR")});
    if (!table.ok())
        qFatal("%s", qPrintable(table.error()));
    QHash<QString, QString> operators;
    for (const TsvRow& row : table)
        operators.insert(row[u"ROSEN_J"], row[u"OPERATOR"]);
    return operators;
}

}  // namespace

QString lineOperator(QStringView line)
{
    static const QHash<QString, QString> operators = readOperators();
    return operators.value(line.toString());
}
