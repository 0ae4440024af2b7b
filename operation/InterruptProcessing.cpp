// Interrupt processing: when a station is (re)loaded in the middle of a
// minute, the trains due to arrive in that minute stand at their platform
// at once, doors open, as if they had run in.

#include "forms/MainForm1.h"

#include "data/DataForm1.h"
#include "data/ShiftJisText.h"

void TMainForm1::Button2Click(Control*)
{
    const QString now = timeText(Clock1.hour(), Clock1.minute());
    for (int slot = 1; slot <= 4; ++slot) {
        // Every line of the minute moves the selection on, as a placement
        // each would; the train is then placed, its doors opened and it is
        // announced once: lines repeating the minute stand for that one
        // train, never for as many announcements of it.
        bool due = false;
        Query& trains = data().trainQuery(slot);
        for (const QString& line : data().lists(slot).working) {
            if (!sjis::substringEquals(line, 1, 5, now))
                continue;
            due = true;
            trainTimer(slot).setEnabled(false);
            boardLine(slot, 1).setTag(1);
            // Unlike a dispatch, the selection moves on from the current row.
            const int count = trains.recordCount();
            if (count > 0)
                trains.moveBy(m_host.random().next() % count);
        }
        if (!due)
            continue;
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
