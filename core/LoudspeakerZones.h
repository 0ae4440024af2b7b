#pragma once
// A station's loudspeakers. Each platform is one zone: the tracks that share
// a platform share its loudspeakers. A zone plays its announcements one
// after the other in the order they were asked for, never two at once, and
// the same text asked for again while it is still waiting or playing there
// is not repeated. Zones are independent: two platforms may speak at once,
// as on a real station. This is the order and the refusals only; the speech
// engine plays, and the probe reckons the times of a run with it.

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <deque>

class LoudspeakerZones {
public:
    // Queues an announcement in its zone; false, and nothing queued, when
    // the zone already has the same text waiting or playing.
    bool enqueue(int zone, quint64 id, const QString& text);
    // The announcement the zone plays now or is to play next; 0 when none.
    quint64 front(int zone) const;
    // The zone's front announcement is over (played, or it could not be).
    void pop(int zone);
    // How many announcements the zone holds, the front one included.
    int size(int zone) const;
    // The announcement of that text the zone holds (the one a refused
    // repeat would have repeated); 0 when none.
    quint64 holding(int zone, const QString& text) const;
    // An announcement leaves its zone, wherever it stands (cut off).
    void remove(int zone, quint64 id);

private:
    struct Entry {
        quint64 id;
        QString text;
    };
    QHash<int, std::deque<Entry>> m_zones;
};
