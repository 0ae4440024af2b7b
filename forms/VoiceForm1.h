#pragma once
// The hidden voice settings window: the four speech instances of the track
// slots and the list of installed voices.

#include "core/ComboBoxControl.h"
#include "core/Control.h"
#include "core/SpeechEngine.h"

#include <array>
#include <memory>

class JsonWriter;

class TVoiceForm1 {
public:
    // Creates the four speech instances; raises Failure when the engine is
    // not installed.
    explicit TVoiceForm1(SpeechEngine& engine);

    // Named before it exists: the window is listed from the start.
    static inline const QString kWindowName = QStringLiteral("VoiceForm1");
    ControlSet controls{kWindowName};
    ComboBoxControl ComboBox1{controls, QStringLiteral("ComboBox1")};

    SpeechInstance& DirectSS(int slot) { return *m_instances.at(slot - 1); }

    // Fills the voice list from the engine: "product-gender-language" per voice.
    void fillVoiceList();
    // Select on DirectSS1 .. DirectSS4 with (selection index + 1).
    void selectOnAll();
    // Cuts off what the four instances say and have waiting.
    void stopAll();

    // The window as it is stored: a tool window, centred on the desktop,
    // never shown. Its caption is the system's text; a report of the window
    // shows it in the language of the windows.
    static inline const QString kCaption = QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "ホームアナウンス - ボイス設定"));
    static constexpr int kClientWidth = 208;
    static constexpr int kClientHeight = 66;
    bool visible = false;
    void reportWindow(JsonWriter& json) const;  // the window's part of the probe's report

    static inline const QString kJapaneseVoice = QStringLiteral("L&H TTS3000-2-1041");
    static inline const QString kEnglishVoice = QStringLiteral("TruVoice-2-1033");

private:
    std::array<std::unique_ptr<SpeechInstance>, 4> m_instances;
};
