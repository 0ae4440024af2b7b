// The speech set-up of the window's start: the hidden voice settings window,
// its voice list and the stored speech settings, or, without an engine, the
// announcements switched off and the offer to get one.

#include "forms/MainForm1.h"

#include "core/IniFile.h"
#include "forms/InterfaceLanguage.h"
#include "forms/VoiceForm1.h"

namespace {

// The engines this program speaks through and the Debian packages that bring them.
const char* const kSpeechEngineMissing = QT_TRANSLATE_NOOP(
    "Quorel",
    "音声合成エンジン'Open JTalk'(open-jtalk, open-jtalk-mecab-naist-jdic)、"
    "'Festival'(festival, festvox-us-slt-hts)、'eSpeak NG'(espeak-ng-data)がインストールされていません。");
const char* const kSpeechEngineQuestion = QT_TRANSLATE_NOOP("Quorel", "インストール方法(Readme.txt)を開きますか？");
const char* const kNoAnnouncements = QT_TRANSLATE_NOOP("Quorel", " ※[ホームアナウンス]は流れません。");

}  // namespace

void TMainForm1::speechSetUp()
{
    try {
        VoiceForm1 = std::make_unique<TVoiceForm1>(m_host.speech());
        VoiceForm1->fillVoiceList();
        VoiceForm1->ComboBox1.setText(TVoiceForm1::kJapaneseVoice);
        VoiceForm1->selectOnAll();
        IniFile ini(settings);
        S02.setChecked(ini.readBool(kSettingsSection, QStringLiteral("S02"), S02.checked()));
        const int voice = ini.readInteger(kSettingsSection, QStringLiteral("VOICE"), VoiceForm1->ComboBox1.itemIndex());
        VoiceForm1->ComboBox1.setItemIndex(voice);
        if (voice >= 0 && VoiceForm1->ComboBox1.itemIndex() != voice)
            unavailableVoice = voice;
        S04.setChecked(ini.readBool(kSettingsSection, QStringLiteral("LANGUAGE_J"), S04.checked()));
        S05.setChecked(ini.readBool(kSettingsSection, QStringLiteral("LANGUAGE_E"), S05.checked()));
    } catch (...) {
        speechFailurePath();
    }
}

void TMainForm1::speechFailurePath()
{
    Dialogs& dialogs = m_host.dialogs();
    dialogs.beep();
    dialogs.showMessage(uiText(kSpeechEngineMissing) + QStringLiteral("\n\n") + uiText(kNoAnnouncements));
    for (MenuItemControl* item : {&S02, &S04, &S05}) {
        item->setChecked(false);
        item->setEnabled(false);
    }
    // The user guide's speech section says how to install them.
    if (dialogs.askYesNo(uiText(kSpeechEngineQuestion)))
        m_host.shell().open(programFolder + u'/' + InterfaceLanguage::userGuideName());
}
