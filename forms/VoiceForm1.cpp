/*
 * Holds the four speech instances of the track slots, DirectSS1 to DirectSS4, each set to its
 * platform's loudspeaker zone. It fills the voice list from the first instance and applies the
 * chosen voice to all four alike. It also writes the window's part of the probe report.
 */
#include "forms/VoiceForm1.h"

#include "core/JsonWriter.h"
#include "forms/InterfaceLanguage.h"
#include "forms/SceneConstants.h"

TVoiceForm1::TVoiceForm1(SpeechEngine& engine)
{
    ComboBox1.setWidth(200);
    for (int slot = 1; slot <= 4; ++slot) {
        // Slot n is kept at index n-1, the same mapping DirectSS(slot) reads back.
        m_instances[slot - 1] = engine.createInstance(QStringLiteral("DirectSS%1").arg(slot));
        // The tracks of one platform share its loudspeakers.
        m_instances[slot - 1]->setLoudspeakerZone(platformOfSlot(slot));
    }
}

void TVoiceForm1::fillVoiceList()
{
    ComboBox1.clearItems();
    ComboBox1.setText(QString());
    SpeechInstance& first = DirectSS(1);
    // The list comes from instance 1 only, with voices numbered from 1 to count.
    const int count = first.voiceCount();
    for (int voice = 1; voice <= count; ++voice) {
        // Plain concatenation: a product name may hold '%' of its own.
        ComboBox1.addItem(first.productName(voice) + QLatin1Char('-') + QString::number(first.gender(voice))
                          + QLatin1Char('-') + QString::number(first.languageId(voice)));
    }
}

void TVoiceForm1::selectOnAll()
{
    for (int slot = 1; slot <= 4; ++slot)
        DirectSS(slot).select(ComboBox1.itemIndex() + 1);
}

void TVoiceForm1::reportWindow(JsonWriter& json) const
{
    // The caption is translated at report time, so the report shows it in the interface's
    // language.
    json.member(QStringLiteral("caption"), uiText(kCaption.toUtf8().constData()));
    json.member(QStringLiteral("visible"), visible);
    json.member(QStringLiteral("clientWidth"), kClientWidth);
    json.member(QStringLiteral("clientHeight"), kClientHeight);
}

void TVoiceForm1::stopAll()
{
    for (int slot = 1; slot <= 4; ++slot)
        DirectSS(slot).stop();
}
