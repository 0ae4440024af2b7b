// The station directory: every station the simulator can show, grouped by line
// in menu order, read from data/network/directory.tsv (compiled in). The
// pop-up menu, the route-map markers, the database builder, the import and the
// tests read this one table; each entry's (line, station) pair is the key of a
// station row.
#include "data/StationDirectory.h"

#include "core/TsvTable.h"
#include "data/EmbeddedTables.h"

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

struct Directory {
    std::deque<std::string> texts;                  // the strings the entries point into
    std::deque<std::vector<DirectoryEntry>> items;  // per group, in menu order
    std::vector<DirectoryGroup> groups;
    std::vector<const DirectoryEntry*> entries;  // separators left out
};

[[noreturn]] void broken(const QString& message)
{
    // The table is compiled in and the database builder reads it at build
    // time, so a broken one stops the build before any program runs with it.
    qFatal("directory.tsv: %s", qPrintable(message));
}

Directory readDirectory()
{
    const std::string_view text = embeddedNetworkTable("directory.tsv");
    const TsvTable table = TsvTable::parse(QString::fromUtf8(text.data(), qsizetype(text.size())),
                                           QStringLiteral("directory.tsv"),
                                           {QStringLiteral("MENU"), QStringLiteral("ITEM"), QStringLiteral("CAPTION"),
                                            QStringLiteral("ROSEN_J"), QStringLiteral("EKI_J")});
    if (!table.ok())
        qFatal("%s", qPrintable(table.error()));
    Directory d;
    auto keep = [&d](const QString& s) { return d.texts.emplace_back(s.toStdString()).c_str(); };
    QStringList menus;
    std::vector<std::pair<const char*, const char*>> groupNames;  // name, caption
    for (const TsvRow& row : table) {
        const QString menu = row[u"MENU"];
        if (row[u"ITEM"].isEmpty()) {
            // A row without an item opens the line group's sub-menu.
            if (menus.contains(menu))
                broken(QStringLiteral("line %1: the menu %2 opens twice").arg(row.lineNumber()).arg(menu));
            menus.append(menu);
            groupNames.emplace_back(keep(menu), keep(row[u"CAPTION"]));
            d.items.emplace_back();
            continue;
        }
        if (menus.isEmpty() || menu != menus.back())
            broken(QStringLiteral("line %1: %2 is not in the menu opened above it")
                       .arg(row.lineNumber())
                       .arg(row[u"ITEM"]));
        d.items.back().push_back(
            {keep(row[u"ITEM"]), keep(row[u"CAPTION"]), keep(row[u"ROSEN_J"]), keep(row[u"EKI_J"])});
    }
    for (std::size_t g = 0; g < groupNames.size(); ++g)
        d.groups.push_back({groupNames[g].first, groupNames[g].second, d.items[g]});
    for (const DirectoryGroup& group : d.groups)
        for (const DirectoryEntry& entry : group.items)
            if (!isSeparator(entry))
                d.entries.push_back(&entry);
    return d;
}

const Directory& directory()
{
    static const Directory d = readDirectory();
    return d;
}

}  // namespace

std::span<const DirectoryGroup> stationDirectory()
{
    return directory().groups;
}

bool isSeparator(const DirectoryEntry& entry)
{
    return std::strcmp(entry.caption, "-") == 0;
}

std::span<const DirectoryEntry* const> directoryEntries()
{
    return directory().entries;
}

const DirectoryEntry* findDirectoryEntry(std::string_view itemName)
{
    for (const DirectoryEntry* entry : directoryEntries())
        if (itemName == entry->name)
            return entry;
    return nullptr;
}
