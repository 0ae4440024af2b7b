/*
 * Keeps one deque of announcements for each zone in a hash. A zone is created by enqueue and
 * erased once it becomes empty, so an absent zone means an empty one. Entries are matched by text
 * to refuse repeats and by id to remove them.
 */
#include "core/LoudspeakerZones.h"

#include <algorithm>

bool LoudspeakerZones::enqueue(int zone, quint64 id, const QString& text)
{
    // operator[] creates the zone's queue on its first announcement.
    std::deque<Entry>& queue = m_zones[zone];
    if (std::any_of(queue.begin(), queue.end(), [&](const Entry& e) { return e.text == text; }))
        return false;
    queue.push_back({id, text});
    return true;
}

quint64 LoudspeakerZones::front(int zone) const
{
    const auto it = m_zones.constFind(zone);
    // 0 also means "none" here, so an announcement with id 0 cannot be told apart from an empty
    // zone.
    return it == m_zones.constEnd() || it->empty() ? 0 : it->front().id;
}

void LoudspeakerZones::pop(int zone)
{
    const auto it = m_zones.find(zone);
    if (it == m_zones.end() || it->empty())
        return;
    it->pop_front();
    if (it->empty())
        m_zones.erase(it);
}

int LoudspeakerZones::size(int zone) const
{
    const auto it = m_zones.constFind(zone);
    return it == m_zones.constEnd() ? 0 : int(it->size());
}

quint64 LoudspeakerZones::holding(int zone, const QString& text) const
{
    const auto it = m_zones.constFind(zone);
    if (it == m_zones.constEnd())
        return 0;
    const auto found = std::find_if(it->begin(), it->end(), [&](const Entry& e) { return e.text == text; });
    return found == it->end() ? 0 : found->id;
}

void LoudspeakerZones::remove(int zone, quint64 id)
{
    const auto it = m_zones.find(zone);
    if (it == m_zones.end())
        return;
    // Every entry with that id is removed, the front one included.
    it->erase(std::remove_if(it->begin(), it->end(), [id](const Entry& e) { return e.id == id; }), it->end());
    if (it->empty())
        m_zones.erase(it);
}
