// Applying the special station configurations after the station move has
// built the scene from the station row.

#include "forms/MainForm1.h"

#include "data/DataForm1.h"
#include "data/StationRules.h"

void TMainForm1::Button1Click(Control*)
{
    // Every matching rule is applied in the order specialRules() gives. When more than one
    // matches, a later rule's captions, colours and directions replace an earlier one's.
    for (const SpecialRule& rule : specialRules()) {
        if (rule.applies(currentStation, currentLine))
            applySpecialRule(rule);
    }
}

void TMainForm1::applySpecialRule(const SpecialRule& rule)
{
    // Each train query is closed before its SQL changes and reopened after it. The literal line
    // value "both" selects two fixed line names, and any other value is used as the single line
    // name.
    for (const SpecialRule::TrainQuery& setting : rule.trainQueries) {
        Query& trains = data().trainQuery(setting.slot);
        trains.close();
        if (QByteArrayView(setting.line) == "both") {
            trains.setSql(QStringLiteral("SELECT * FROM Train WHERE(ROSEN_J=?)OR(ROSEN_J=?)"),
                          {QStringLiteral("南北線"), QStringLiteral("三田線")});
        } else {
            trains.setSql(QStringLiteral("SELECT * FROM Train WHERE(ROSEN_J=?)"), {QString::fromUtf8(setting.line)});
        }
        trains.open();
    }
    for (const SpecialRule::RailColor& setting : rule.rails)
        rail(setting.slot).setOutlineColor(setting.color);

    // A rule without a plate leaves the station name caption as it was.
    if (rule.plate)
        Info00_01.setCaption(QString::fromUtf8(rule.plate));
    // A neighbour with no Japanese name leaves both captions, their colours and the stored English
    // name untouched. Otherwise the English text is kept in the given string as well as shown.
    auto neighbour = [](Control& japanese, Control& latin, QString& english, const SpecialRule::Neighbour& setting) {
        if (!setting.japanese)
            return;
        // Silver: shown, but no target of the neighbour move.
        japanese.setFontColor(kOtherRailwayNeighbour);
        japanese.setCaption(QString::fromUtf8(setting.japanese));
        latin.setFontColor(kOtherRailwayNeighbour);
        english = QString::fromUtf8(setting.latin);
        latin.setCaption(english);
    };
    neighbour(Info00_03, Info00_04, englishLeftNeighbour, rule.left);
    neighbour(Info00_05, Info00_06, englishRightNeighbour, rule.right);

    for (const SpecialRule::Panel& panel : rule.panels) {
        if (panel.lineNames)
            linePanelItem(panel.slot, 1).setCaption(QString::fromUtf8(panel.lineNames));
        if (panel.direction)
            linePanelItem(panel.slot, 2).setCaption(QString::fromUtf8(panel.direction));
        if (panel.trackNumber) {
            slotState(panel.slot).track = QString::fromUtf8(panel.trackNumber);
            linePanelItem(panel.slot, 3).setCaption(slotState(panel.slot).track);
        }
        // A negative ring value keeps the outline colour the layout set.
        if (panel.ring >= 0)
            linePanelItem(panel.slot, 4).setOutlineColor(panel.ring);
    }
    for (const SpecialRule::Visibility& setting : rule.visibility) {
        Control* item = nullptr;
        switch (setting.item) {
        case SpecialRule::Item::Rail03:
            item = &Rail03;
            break;
        case SpecialRule::Item::Info03:
            item = &Info03;
            break;
        case SpecialRule::Item::Info05:
            item = &Info05;
            break;
        case SpecialRule::Item::Info06:
            item = &Info06;
            break;
        case SpecialRule::Item::Info07:
            item = &Info07;
            break;
        }
        item->setVisible(setting.shown);
    }
    // Direction settings override the per-slot leftToRight flag last, after layout and panels.
    for (const SpecialRule::Direction& setting : rule.directions)
        slotState(setting.slot).leftToRight = setting.leftToRight;
}
