#pragma once
// How a train moves across the scene: a fixed step per tick of its timer,
// slower or faster by the timer's interval, which changes at fixed distances
// from the stop point. The train motion moves the pictures by these tables
// and the sound generator derives the trains' speed from the same ones, so
// what is heard slows and halts with what is seen.

#include <array>
#include <utility>

namespace motion {

// Pixels per tick of a stopping train (run-in and departure) and of a
// passing one; a passing train runs at 10 ms a tick throughout.
inline constexpr int kRunInStep = 2;
inline constexpr int kPassingStep = 3;
inline constexpr int kPassingInterval = 10;
// The interval a train has before the run-in's first threshold (after a
// completed departure, a passing run or a station move).
inline constexpr int kCruiseInterval = 10;

// Run-in: distance from the stop point in pixels, new interval in ms; 0 halts.
inline constexpr std::array<std::pair<int, int>, 25> kRunIn = {{
    {1450, 11}, {1250, 12}, {1050, 13}, {900, 14}, {750, 15}, {650, 16}, {560, 17}, {480, 18}, {410, 19},
    {350, 20},  {300, 21},  {250, 22},  {210, 23}, {170, 24}, {140, 25}, {110, 26}, {90, 28},  {70, 30},
    {60, 34},   {50, 38},   {40, 50},   {30, 70},  {20, 120}, {10, 200}, {0, 0},
}};

// Departure: distance in pixels, new interval in ms; kDepartureEnd ends the run.
inline constexpr int kDepartureEnd = 3200;
inline constexpr std::array<std::pair<int, int>, 26> kDeparture = {{
    {0, 240},  {10, 140}, {20, 80},  {30, 60},  {40, 42},   {50, 34},   {60, 30},   {80, 28},           {100, 26},
    {120, 25}, {150, 24}, {180, 23}, {210, 22}, {250, 21},  {300, 20},  {350, 19},  {410, 18},          {470, 17},
    {540, 16}, {620, 15}, {720, 14}, {870, 13}, {1070, 12}, {1270, 11}, {1470, 10}, {kDepartureEnd, 0},
}};

}  // namespace motion
