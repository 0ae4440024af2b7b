// The sound settings menu: the sound and announcement switches, the
// platform's acoustics and the announcement language.

#include "forms/MainForm1.h"

#include "core/Host.h"
#include "forms/VoiceForm1.h"

#include <initializer_list>

void TMainForm1::FadeButton1Click()
{
    m_host.dialogs().popUpMenu(PopupMenu3.name());
}

void TMainForm1::S01Click()
{
    S01.setChecked(!S01.checked());
}

void TMainForm1::S02Click()
{
    S02.setChecked(!S02.checked());
    // Announcements off: what is being said stops with them.
    if (!S02.checked() && VoiceForm1)
        VoiceForm1->stopAll();
}

// Like the other switches, for what sounds from now on: the sounds playing
// and the announcements already rendered keep theirs.
void TMainForm1::S08Click()
{
    S08.setChecked(!S08.checked());
    m_host.speech().setPlaceAcoustics(S08.checked());
}

namespace {

// The language id at the end of a voice item ("name-gender-language").
int itemLanguage(const QString& item)
{
    return item.mid(item.lastIndexOf(u'-') + 1).toInt();
}

// The named voice; on an installation without it, the first voice of the
// language instead: the named voices are another platform's, and keeping
// the current voice would read the new language's texts with the old
// language's voice.
void chooseVoice(TVoiceForm1* voices, const QString& voice, std::initializer_list<bool (*)(int language)> fallbacks)
{
    if (!voices)
        return;
    const QStringList items = voices->ComboBox1.items();
    int index = int(items.indexOf(voice));
    for (auto fits : fallbacks) {
        for (int i = 0; index < 0 && i < items.size(); ++i) {
            if (fits(itemLanguage(items[i])))
                index = i;
        }
    }
    if (index >= 0)
        voices->ComboBox1.setItemIndex(index);
    voices->selectOnAll();
}

bool isJapanese(int language)
{
    return language == 1041;
}

bool isUsEnglish(int language)
{
    return language == 1033;
}

bool isEnglish(int language)
{
    return (language & 0x3ff) == 0x09;
}

}  // namespace

void TMainForm1::S04Click()
{
    S04.setChecked(true);
    S05.setChecked(false);
    chooseVoice(VoiceForm1.get(), TVoiceForm1::kJapaneseVoice, {isJapanese});
}

void TMainForm1::S05Click()
{
    S05.setChecked(true);
    S04.setChecked(false);
    chooseVoice(VoiceForm1.get(), TVoiceForm1::kEnglishVoice, {isUsEnglish, isEnglish});
}
