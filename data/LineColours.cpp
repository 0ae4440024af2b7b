/*
 * Reads the COLOR column of the embedded line table into a hash keyed by ROSEN_J on the first
 * lookup, then answers every later lookup from that hash.
 */
#include "data/LineColours.h"

#include "core/TsvTable.h"
#include "data/EmbeddedTables.h"

#include <QHash>

namespace {

QHash<QString, int> readColours()
{
    const std::string_view text = embeddedNetworkTable("lines.tsv");
    const TsvTable table = TsvTable::parse(QString::fromUtf8(text.data(), qsizetype(text.size())),
                                           QStringLiteral("lines.tsv"),
                                           {QStringLiteral("ROSEN_J"), QStringLiteral("COLOR")});
    if (!table.ok())
        qFatal("%s", qPrintable(table.error()));
    QHash<QString, int> colours;
    for (const TsvRow& row : table)
        colours.insert(row[u"ROSEN_J"], row[u"COLOR"].toInt());
    return colours;
}

}  // namespace

int lineColour(QStringView line)
{
    static const QHash<QString, int> colours = readColours();
    return colours.value(line.toString(), -1);
}
