/*
 * Holds the station database, its six queries and the three lists of each of the four track slots.
 * Construction and useDatabase open QueryA. reopenIfStale begins a station move, and the derive
 * methods then fill the lists from the row Query0 stands on. Query0 must be positioned on the
 * station row before any derive call.
 */
#include "data/DataForm1.h"

#include "core/Failure.h"
#include "data/Timetable.h"

TDataForm1::TDataForm1(const QString& databasePath)
    : database(databasePath)
    , Query0(QStringLiteral("Query0"), database, QStringLiteral("SELECT * FROM station"))
    , QueryA(QStringLiteral("QueryA"), database, QStringLiteral("SELECT * FROM Station"))
    , Query1(QStringLiteral("Query1"), database, QStringLiteral("SELECT * FROM Train"))
    , Query2(QStringLiteral("Query2"), database, QStringLiteral("SELECT * FROM Train"))
    , Query3(QStringLiteral("Query3"), database, QStringLiteral("SELECT * FROM Train"))
    , Query4(QStringLiteral("Query4"), database, QStringLiteral("SELECT * FROM Train"))
{
    // Raises DatabaseError when the station table cannot be reached, so no holder exists without
    // it.
    QueryA.open();
}

QString TDataForm1::databaseFileName(calendar::DayType day)
{
    return day == calendar::DayType::Holiday ? QStringLiteral("network-holiday.db") : QStringLiteral("network.db");
}

void TDataForm1::useDatabase(const QString& databasePath)
{
    // Kept so that a failed switch can fall back to the old file.
    const QString previous = database.filePath();
    // Every query is closed, because its rows came from the old file.
    for (Query* query : {&Query0, &QueryA, &Query1, &Query2, &Query3, &Query4})
        query->close();
    database.setFilePath(databasePath);
    try {
        QueryA.open();
    } catch (const DatabaseError&) {
        // Reopens the old file and rethrows, so the caller sees the error with the old database in
        // use.
        database.setFilePath(previous);
        QueryA.open();
        throw;
    }
}

void TDataForm1::reopenIfStale()
{
    if (!database.stale())
        return;
    for (Query* query : {&Query0, &QueryA, &Query1, &Query2, &Query3, &Query4})
        query->close();
    // Setting the same path again is how the replaced file is taken up anew here.
    database.setFilePath(database.filePath());
    try {
        // A failure here is swallowed; the move's own queries raise it.
        QueryA.open();
    } catch (const DatabaseError&) {
        // Not whole yet: the move's own queries say so.
    }
}

Query& TDataForm1::trainQuery(int slot)
{
    // Any slot other than 1 to 3, including 0 or 5, gets Query4.
    switch (slot) {
    case 1:
        return Query1;
    case 2:
        return Query2;
    case 3:
        return Query3;
    default:
        return Query4;
    }
}

QString TDataForm1::memoName(int slot, int list)
{
    // memoName(2, 3) gives "Memo2_3".
    return QStringLiteral("Memo%1_%2").arg(slot).arg(list);
}

void TDataForm1::deriveWorkingTimetable(int slot, QString& lineText)
{
    // Slot 2 reads the field ZIKOKU2. lists throws std::out_of_range for a slot outside 1 to 4.
    lists(slot).working = ::deriveWorkingTimetable(Query0.fieldAsString(QStringLiteral("ZIKOKU%1").arg(slot)),
                                                   lineText);
}

void TDataForm1::derivePassingList(int slot)
{
    lists(slot).passing = ::derivePassingList(Query0.fieldAsString(QStringLiteral("P_ZIKOKU%1").arg(slot)));
}

void TDataForm1::deriveTerminalArrivalLists()
{
    // All four terminal lists are cleared first, so no list from the previous station remains.
    for (SlotLists& slot : memos)
        slot.terminal.clear();
    const QString terminalCode = Query0.fieldAsString(QStringLiteral("END"));
    // A station row without END leaves every terminal list empty.
    if (terminalCode.isEmpty())
        return;

    // scanSlot picks which ZIKOKU field of the neighbour row is read, and targetSlot picks which
    // list of this station receives the found entries; a value outside 1 to 4 is ignored.
    auto scan = [&](int scanSlot, int targetSlot) {
        if (scanSlot < 1 || scanSlot > 4)
            return;
        const QStringList found = scanTerminalArrivals(Query0.fieldAsString(QStringLiteral("ZIKOKU%1").arg(scanSlot)),
                                                       terminalCode);
        if (targetSlot >= 1 && targetSlot <= 4)
            lists(targetSlot).terminal += found;
    };

    // Each neighbour is visited and left again only when the move to it
    // happened, so Query0 always ends on the station row (also at a line's
    // first or last row).
    const int previousSlot = Query0.fieldAsInteger(QStringLiteral("CYAKU1"));
    if (previousSlot != 0) {
        // HATU1 is read before moving, while Query0 still stands on the station row.
        const int target = Query0.fieldAsInteger(QStringLiteral("HATU1"));
        Query0.prior();
        // At the line's first row prior reaches bof; there is then no neighbour, and next is not
        // called.
        if (!Query0.bof()) {
            scan(previousSlot, target);
            Query0.next();
        }
    }
    const int nextSlot = Query0.fieldAsInteger(QStringLiteral("CYAKU2"));
    if (nextSlot != 0) {
        // HATU2 is read on the station row for the same reason, before next moves away.
        const int target = Query0.fieldAsInteger(QStringLiteral("HATU2"));
        Query0.next();
        if (!Query0.eof()) {
            scan(nextSlot, target);
            Query0.prior();
        }
    }
}
