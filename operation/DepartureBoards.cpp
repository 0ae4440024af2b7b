// The departure boards as the station move fills them: the next two
// departures after the current minute.

#include "forms/MainForm1.h"

#include "data/DataForm1.h"
#include "data/ShiftJisText.h"

void TMainForm1::fillDepartureBoard(int slot)
{
    slotState(slot).departureDue = false;
    showSlotTags(slot);
    boardLine(slot, 1).setVisible(true);
    showBoardLines(slot, QString(), QString());

    const QString now = timeText(Clock1.hour(), Clock1.minute());
    const bool smallHours = Clock1.hour() == 0 || Clock1.hour() == 1;
    const QStringList& working = data().lists(slot).working;
    for (qsizetype k = 0; k < working.size(); ++k) {
        const QString& line = working[k];
        const QString departure = sjis::substring(line, 7, 5);
        // A train leaving in the current minute is no longer shown. In the
        // evening the trains after midnight are still to come, though their
        // times compare lower: without this a move after the day's last
        // train before midnight left the board empty until the last trains
        // had gone.
        const bool afterMidnight = departure.startsWith(u"00") || departure.startsWith(u"01");
        if (!(now < departure) && !(afterMidnight && !smallHours))
            continue;
        // At night only the trains of the small hours count, not the first
        // trains of the morning further down the list.
        if (smallHours && !line.startsWith(u"00") && !line.startsWith(u"01"))
            continue;
        showBoardLines(slot, sjis::substring(line, 7, sjis::length(line)),
                       k + 1 < working.size() ? sjis::substring(working[k + 1], 7, sjis::length(working[k + 1]))
                                              : QString());
        return;
    }
}

void TMainForm1::showBoardLines(int slot, const QString& first, const QString& second)
{
    // A board line is a departure time, a blank and what follows it.
    slotState(slot).destination = sjis::substring(first, 7, sjis::length(first));
    boardLine(slot, 1).setCaption(first);
    boardLine(slot, 2).setCaption(second);
}
