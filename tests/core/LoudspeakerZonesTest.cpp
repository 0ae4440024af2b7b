#include "core/LoudspeakerZones.h"

#include <gtest/gtest.h>

namespace {

TEST(LoudspeakerZonesTest, EachZoneInTurnRepeatsDroppedZonesApart)
{
    LoudspeakerZones zones;
    EXPECT_TRUE(zones.enqueue(1, 1, QStringLiteral("approach, track 1")));
    EXPECT_TRUE(zones.enqueue(1, 2, QStringLiteral("approach, track 2")));
    EXPECT_TRUE(zones.enqueue(2, 3, QStringLiteral("approach, track 1")));  // another platform
    EXPECT_FALSE(zones.enqueue(1, 4, QStringLiteral("approach, track 1"))) << "playing there";
    EXPECT_FALSE(zones.enqueue(1, 5, QStringLiteral("approach, track 2"))) << "waiting there";
    EXPECT_EQ(zones.size(1), 2);
    EXPECT_EQ(zones.front(1), 1u);
    EXPECT_EQ(zones.front(2), 3u);
    zones.pop(1);
    EXPECT_EQ(zones.front(1), 2u);
    EXPECT_TRUE(zones.enqueue(1, 6, QStringLiteral("approach, track 1"))) << "said and done: may be said again";
    zones.pop(1);
    zones.pop(1);
    EXPECT_EQ(zones.front(1), 0u);
    EXPECT_EQ(zones.size(1), 0);
    zones.pop(1);  // nothing to end
    EXPECT_EQ(zones.front(7), 0u);
    EXPECT_EQ(zones.front(2), 3u);
}

}  // namespace
