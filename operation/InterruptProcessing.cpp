// Interrupt processing: when a station is (re)loaded in the middle of its
// timetable, every train that stands at the platform at that moment is
// there at once, doors open, as if it had run in: the trains of the working
// timetable and of the terminal arrival list that arrived in the current
// minute or before and leave in a later one. A train not placed here would
// leave its departure minute with nothing on the track.

#include "forms/MainForm1.h"

#include "data/DataForm1.h"
#include "data/Timetable.h"

void TMainForm1::Button2Click(Control*)
{
    const int now = Clock1.hour() * 60 + Clock1.minute();
    // As the minute processing, the terminal arrival lists count only at a
    // station where trains end.
    const bool terminalStation = !data().Query0.fieldAsString(QStringLiteral("END")).isEmpty();
    for (int slot = 1; slot <= 4; ++slot) {
        // Every standing line moves the selection on, as a placement each
        // would; the train is then placed, its doors opened and it is
        // announced once: lines standing together stand for that one train,
        // never for as many announcements of it.
        const TDataForm1::SlotLists& lists = data().lists(slot);
        Query& trains = data().trainQuery(slot);
        bool stands = false;
        auto select = [&] {
            stands = true;
            slotState(slot).phase = TrainPhase::Standing;
            showSlotTags(slot);
            trainTimer(slot).setEnabled(false);
            // Unlike a dispatch, the selection moves on from the current row.
            const int count = trains.recordCount();
            if (count > 0)
                trains.moveBy(m_host.random().next() % count);
        };
        for (const QString& line : lists.working) {
            if (!standsAt(line, now))
                continue;
            select();
            // The board blinks while the train is due, as from its arrival.
            slotState(slot).departureDue = true;
            showSlotTags(slot);
        }
        if (terminalStation) {
            // A train ending here stands without the board's mark, as it
            // does when it runs in.
            for (const QString& line : lists.terminal) {
                if (standsAt(line, now))
                    select();
            }
        }
        if (!stands)
            continue;
        takeSelectedTrain(slot);
        loadTrainPicture(slot);
        trainPicture(slot).setLeft(stopPoint(slot));
        if (doorStrip(slot)) {
            loadDoorFrames(slot);
            drawOpen(slot);
        }
        if (S02.checked())
            announce(slot);
    }
}
