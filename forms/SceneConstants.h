#pragma once
// Named numbers of the scene that several files share.

#include <QRgb>

// Width of the scene: tracks, platforms and floor bands run across all of it.
inline constexpr int kSceneWidth = 4000;

// Left position of a train or door strip that is out of sight.
inline constexpr int kOffScene = -4000;

// The door strip over the train of slots 2 and 4: its picture's size, and the
// colour that stands for "nothing drawn here" (the strip's transparent colour).
inline constexpr int kStripWidth = 3000;
inline constexpr int kStripHeight = 26;
inline constexpr QRgb kStripBlank = 0xffffffff;  // qRgb(255, 255, 255)

// Control colours, in the stored form: 0x00BBGGRR.
inline constexpr int kBlack = 0;
inline constexpr int kWhite = 16777215;
inline constexpr int kRed = 255;
inline constexpr int kYellow = 65535;
inline constexpr int kBlue = 16711680;
inline constexpr int kGrey = 8421504;

// The platform a track slot's train stands at: slots 1 and 2 run either side
// of the near platform (Home01), slots 3 and 4 either side of the far one
// (Home02). Each platform is one loudspeaker zone of the announcements.
inline constexpr int platformOfSlot(int slot)
{
    return slot <= 2 ? 1 : 2;
}
// The clock's face: green on the program's own time, violet while the user
// has moved it.
inline constexpr int kClockFace = 32768;            // RGB(0, 128, 0)
inline constexpr int kShiftedClockFace = 11151450;  // RGB(90, 40, 170)
