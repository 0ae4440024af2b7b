// The view scale's menu and setting. A scale takes effect when the windows
// are made, at the program's start: a new choice closes the program as the
// close box does (writing the settings) and starts it again where it stood.

#include "forms/ViewScale.h"

#include "core/Host.h"
#include "forms/MainForm1.h"

#include <algorithm>
#include <iterator>

namespace viewscale {

Stored read(const SettingsLocation& settings)
{
    IniFile ini(settings);
    const QString text = ini.readString(TMainForm1::kSettingsSection, kSettingsKey, QString());
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    Stored stored;
    stored.present = !text.isNull();
    if (ok && std::find(std::begin(kChoices), std::end(kChoices), value) != std::end(kChoices))
        stored.percent = value;
    return stored;
}

}  // namespace viewscale

MenuItemControl& TMainForm1::viewScaleItem(int index)
{
    MenuItemControl* items[] = {&S09_1, &S09_2, &S09_3, &S09_4};
    return *items[index];
}

void TMainForm1::showViewScale()
{
    using namespace viewscale;
    for (int i = 0; i < int(std::size(kChoices)); ++i) {
        const int choice = kChoices[i];
        const bool chosen = choice == viewScale;
        QString caption = choice == kDesktop ? text(kFollowDesktop) : text(kPercent).arg(choice);
        if (chosen && viewScaleShown > 0 && choice == kDesktop)
            caption += text(kDesktopShown).arg(viewScaleShown);
        else if (chosen && viewScaleShown > 0 && viewScaleShown != choice)
            caption += text(kFitted).arg(viewScaleShown);
        viewScaleItem(i).setCaption(caption);
        viewScaleItem(i).setChecked(chosen);
    }
}

void TMainForm1::viewScaleClick(int percent)
{
    if (percent == viewScale)
        return;
    viewScale = percent;
    showViewScale();
    // The program's time goes on in the new start when it was moved.
    const QString startAt = m_host.scheduler().shifted() ? programTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                         : QString();
    m_host.dialogs().startAgain(startAt);
}

void TMainForm1::setViewScaleShown(int percent)
{
    viewScaleShown = percent;
    showViewScale();
}
