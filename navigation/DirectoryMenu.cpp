/*
 * Builds the station directory menu once from stationDirectory() and returns that same tree on
 * every call: the route map pick, a separator, then one sub-menu per directory group.
 */
#include "navigation/DirectoryMenu.h"

#include <QByteArrayView>

namespace {

DirectoryMenuItem separator()
{
    DirectoryMenuItem item;
    item.kind = DirectoryMenuItem::Kind::Separator;
    return item;
}

std::vector<DirectoryMenuItem> buildMenu()
{
    std::vector<DirectoryMenuItem> menu;
    // No station of its own: it opens the route map (SN_00Click).
    menu.push_back({DirectoryMenuItem::Kind::Pick,
                    QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "[路線図] から選択する")),
                    nullptr,
                    {}});
    menu.push_back(separator());
    for (const DirectoryGroup& group : stationDirectory()) {
        // The group named "SN_A" is set apart from the groups before it by a separator.
        if (QByteArrayView(group.name) == "SN_A")
            menu.push_back(separator());
        DirectoryMenuItem sub{DirectoryMenuItem::Kind::SubMenu, QString::fromUtf8(group.caption), nullptr, {}};
        for (const DirectoryEntry& entry : group.items) {
            // Directory separators become menu separators; other entries become picks that point
            // at their entry.
            if (isSeparator(entry))
                sub.items.push_back(separator());
            else
                sub.items.push_back({DirectoryMenuItem::Kind::Pick, QString::fromUtf8(entry.caption), &entry, {}});
        }
        menu.push_back(std::move(sub));
    }
    return menu;
}

}  // namespace

const std::vector<DirectoryMenuItem>& directoryMenu()
{
    // Built on the first call only; later calls return the same vector.
    static const std::vector<DirectoryMenuItem> menu = buildMenu();
    return menu;
}
