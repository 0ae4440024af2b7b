/*
 * Checks the per-zone announcement queues: each zone plays its front entry while the rest wait, a
 * text already playing or waiting in a zone is refused there, and popping or removing an entry
 * frees its text again.
 */
#include "core/LoudspeakerZones.h"

#include <gtest/gtest.h>

namespace {

TEST(LoudspeakerZonesTest, EachZoneInTurnRepeatsDroppedZonesApart)
{
    LoudspeakerZones zones;
    EXPECT_TRUE(zones.enqueue(1, 1, QStringLiteral("approach, track 1")));
    EXPECT_TRUE(zones.enqueue(1, 2, QStringLiteral("approach, track 2")));
    EXPECT_TRUE(zones.enqueue(2, 3, QStringLiteral("approach, track 1")));  // another platform
    // Refused because id 1 plays this text in zone 1; zone 2 took the same text above.
    EXPECT_FALSE(zones.enqueue(1, 4, QStringLiteral("approach, track 1"))) << "playing there";
    EXPECT_FALSE(zones.enqueue(1, 5, QStringLiteral("approach, track 2"))) << "waiting there";
    // holding names the entry a refused repeat stands for: id 2 waits with that text in zone 1,
    // while zone 2 has none, giving 0.
    EXPECT_EQ(zones.holding(1, QStringLiteral("approach, track 2")), 2u) << "what the refused repeat repeats";
    EXPECT_EQ(zones.holding(2, QStringLiteral("approach, track 2")), 0u);
    EXPECT_EQ(zones.size(1), 2);
    EXPECT_EQ(zones.front(1), 1u);
    EXPECT_EQ(zones.front(2), 3u);
    zones.pop(1);
    EXPECT_EQ(zones.front(1), 2u);
    EXPECT_TRUE(zones.enqueue(1, 6, QStringLiteral("approach, track 1"))) << "said and done: may be said again";
    zones.pop(1);
    zones.pop(1);
    // An empty zone, or one never used like 7 below, reports 0 as its front.
    EXPECT_EQ(zones.front(1), 0u);
    EXPECT_EQ(zones.size(1), 0);
    zones.pop(1);  // nothing to end
    EXPECT_EQ(zones.front(7), 0u);
    EXPECT_EQ(zones.front(2), 3u);
}

TEST(LoudspeakerZonesTest, ACutOffAnnouncementLeavesWhereverItStands)
{
    LoudspeakerZones zones;
    for (quint64 id = 1; id <= 3; ++id)
        zones.enqueue(1, id, QStringLiteral("text %1").arg(id));
    zones.remove(1, 2);  // waiting
    EXPECT_EQ(zones.size(1), 2);
    EXPECT_TRUE(zones.enqueue(1, 4, QStringLiteral("text 2"))) << "no longer held";
    zones.remove(1, 1);  // playing
    EXPECT_EQ(zones.front(1), 3u);
    zones.remove(1, 3);
    zones.remove(1, 4);
    zones.remove(1, 9);  // nothing to remove
    EXPECT_EQ(zones.size(1), 0);
}

}  // namespace
