// The trains in service on the route map: where they are at the program's
// time, their hints, and the list a click on one opens. The positions are
// computed here from the day's trips; the ui only draws them.

#include "forms/InterfaceLanguage.h"
#include "forms/MainForm1.h"
#include "forms/MapForm1.h"

#include "core/Failure.h"
#include "core/Host.h"
#include "core/Scheduler.h"
#include "data/DataForm1.h"
#include "data/StationDirectory.h"

#include <QFile>

namespace {

// Where the map's generator left the table of its line strokes.
const QString kStrokesResource = QStringLiteral(":/map/route_map_strokes.tsv");
// A press this near a marker's centre reaches the train.
constexpr double kTrainReach = 6.0;

QString clockText(int second)
{
    const int minutes = second / 60;
    return QStringLiteral("%1:%2")
        .arg((minutes / 60) % 24, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString shownStation(const QString& station)
{
    QString s = station;
    while (s.startsWith(QChar(0x3000)))
        s.remove(0, 1);
    return s;
}

}  // namespace

void TMapForm1::windowShown()
{
    visible = true;
    updateTrainsTimer();
}

void TMapForm1::TrainsCheckClick(bool checked)
{
    trainsShown = checked;
    if (!checked) {
        m_shown.clear();
        askedTrip.reset();
    }
    updateTrainsTimer();
    m_forms.windows.refresh(controls.windowName());
}

void TMapForm1::setMinimised(bool isMinimised)
{
    minimised = isMinimised;
    updateTrainsTimer();
}

void TMapForm1::updateTrainsTimer()
{
    const bool run = visible && !minimised && trainsShown && m_forms.windows.presenter(controls.windowName());
    TrainsTimer.setEnabled(run);
    if (run)
        TrainsTimerTimer();  // at once, not an interval later
}

double TMapForm1::serviceSecondNow() const
{
    const qint64 ms = m_host.scheduler().msecsSinceMidnight();
    return serviceSecond(ms) + double(ms % 1000) / 1000.0;
}

void TMapForm1::loadTrips()
{
    // The trips of the database in use: it follows the service day's timetable.
    TDataForm1& data = *m_forms.DataForm1;
    if (m_tripsFrom == data.database.filePath())
        return;
    m_tripsFrom = data.database.filePath();
    askedTrip.reset();
    QFile file(kStrokesResource);
    const MapStrokes strokes = MapStrokes::parse(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                                                : QString());
    std::vector<Trip> trips;
    try {
        trips = readTrips(data.database.connection());
    } catch (const DatabaseError& e) {
        // The map goes on without trains; the platforms do not need them.
        m_host.dispatch().errors().reportError(e.message());
    }
    m_positions = TrainPositions(std::move(trips), strokes);
}

std::vector<TrainOnMap> TMapForm1::trainsNow()
{
    loadTrips();
    return m_positions.at(serviceSecondNow());
}

void TMapForm1::TrainsTimerTimer()
{
    m_shown = trainsNow();
    m_forms.windows.refresh(controls.windowName());
}

QString TMapForm1::trainHint(const TrainOnMap& train) const
{
    const Trip& trip = m_positions.trips()[train.trip];
    // Standing, its next stop is the one after; at its last it has none.
    const int next = train.standing ? train.nextCall + 1 : train.nextCall;
    QString text = uiText(QT_TRANSLATE_NOOP("Quorel", "%1 %2行")).arg(trip.kind, shownStation(trip.destination));
    if (next < int(trip.calls.size()))
        text += uiText(QT_TRANSLATE_NOOP("Quorel", "\n次は %1 %2"))
                    .arg(shownStation(trip.calls[next].station), clockText(trip.calls[next].arrival));
    else
        text += uiText(QT_TRANSLATE_NOOP("Quorel", "\n%1 止まり")).arg(shownStation(trip.calls.back().station));
    return text;
}

int TMapForm1::trainAt(double x, double y) const
{
    int best = -1;
    double bestDistance = kTrainReach;
    for (int i = 0; i < int(m_shown.size()); ++i) {
        const double d = std::hypot(m_shown[i].at.x() - x, m_shown[i].at.y() - y);
        if (d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void TMapForm1::trainMouseDown(int shownIndex)
{
    if (shownIndex < 0 || shownIndex >= int(m_shown.size()))
        return;
    askedTrip = m_shown[shownIndex].trip;
    m_forms.windows.refresh(controls.windowName());
}

QString TMapForm1::askedTitle() const
{
    if (!askedTrip)
        return {};
    const Trip& trip = m_positions.trips()[*askedTrip];
    return uiText(QT_TRANSLATE_NOOP("Quorel", "%1 %2 %3行 (%4)"))
        .arg(trip.line, trip.kind, shownStation(trip.destination), trip.train);
}

QStringList TMapForm1::askedCalls() const
{
    QStringList list;
    if (!askedTrip)
        return list;
    const Trip& trip = m_positions.trips()[*askedTrip];
    const double now = serviceSecondNow();
    for (const TripCall& call : trip.calls)
        if (call.departure > now)
            list.append(QStringLiteral("%1 %2").arg(clockText(call.arrival), shownStation(call.station)));
    return list;
}

QString TMapForm1::askedNextStation() const
{
    if (!askedTrip)
        return {};
    const Trip& trip = m_positions.trips()[*askedTrip];
    const double now = serviceSecondNow();
    // The next station it arrives at: one it has not reached yet.
    for (const TripCall& call : trip.calls)
        if (call.arrival > now)
            return call.station;
    return {};
}

void TMapForm1::MoveButtonClick()
{
    if (!askedTrip)
        return;
    const QString line = m_positions.trips()[*askedTrip].line;
    const QString station = askedNextStation();
    for (const DirectoryEntry* entry : directoryEntries()) {
        if (QString::fromUtf8(entry->line) == line && QString::fromUtf8(entry->station) == station) {
            TMainForm1& main = *m_forms.MainForm1;
            m_forms.windows.bringToFront(main.controls.windowName());
            m_forms.windows.repaintNow(main.controls.windowName());
            main.stationPick(*entry);
            return;
        }
    }
}

void TMapForm1::closeTrainList()
{
    askedTrip.reset();
    m_forms.windows.refresh(controls.windowName());
}
