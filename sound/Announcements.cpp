// The platform announcement of a track slot, composed from the slot's state
// and the station row at the moment of the call and handed to the slot's
// speech instance.

#include "forms/MainForm1.h"

#include "data/DataForm1.h"
#include "forms/AccessibilityControls.h"
#include "forms/VoiceForm1.h"
#include "sound/AnnouncementTexts.h"

void TMainForm1::announce(int slot)
{
    // Without a voice settings window there is no speech instance to hand the text to, so the call
    // returns before any values are read.
    if (!VoiceForm1)
        return;
    SpeechInstance& speech = VoiceForm1->DirectSS(slot);
    // The voice is selected again on every call, so a voice chosen in the list since the last
    // announcement takes effect here; the list's index is passed plus one.
    speech.select(VoiceForm1->ComboBox1.itemIndex() + 1);

    const Query& row = data().Query0;
    const SlotState& state = slotState(slot);
    AnnouncementValues values;
    values.track = state.track;
    values.destination = state.destination;
    values.station = currentStation;
    values.englishStation = row.fieldAsString(QStringLiteral("EKI_E"));
    // The neighbour follows the slot's direction: a train running left to right takes the right
    // neighbour, otherwise the left one.
    values.englishNeighbour = state.leftToRight ? englishRightNeighbour : englishLeftNeighbour;
    values.englishLine = row.fieldAsString(QStringLiteral("ROSEN_E"));
    values.transfers = row.fieldAsString(QStringLiteral("RENRAKU_J"));
    values.englishTransfers = row.fieldAsString(QStringLiteral("RENRAKU_E"));
    // Only slot 1 is marked as announcing a rapid train.
    values.rapidPassing = slot == 1;

    // An enabled train timer is passed as the moving train, and the clock's current second is part
    // of the choice of kind.
    const AnnouncementKind kind = announcementKind(trainTimer(slot).enabled(), state.departureDue, state.stops,
                                                   Clock1.second());
    QString text;
    // When both S04 and S05 are checked, the English text replaces the Japanese one because it is
    // assigned second. With neither checked, or with kind None, the text stays empty and that
    // empty text is still spoken and captioned.
    if (S04.checked() && kind != AnnouncementKind::None)
        text = japaneseAnnouncement(kind, values);
    if (S05.checked() && kind != AnnouncementKind::None)
        text = englishAnnouncement(kind, values);
    speech.speak(text);
    if (access)
        access->showCaption(slot, text);
}
