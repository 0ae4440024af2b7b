#pragma once
// A train as heard from the middle of the platform, 4 m from the track:
// rolling noise whose level and colour follow the speed, the wheels striking
// the rail joints (a pair per bogie, the pairs a car apart), the drive of
// every motor car delayed by its distance (so its pitch falls as it passes),
// brake squeal, and the wind the train pushes. The train arrives from a
// straight tunnel and leaves into one that bends away.

#include "tools/soundgen/Drive.h"
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Motion.h"

namespace soundgen {

struct Formation {
    int cars = 8;
    double carMetres = 20;
    double metres() const { return cars * carMetres; }
};

// A rendering in two parts: the tones (drive, squeal, chimes), which must
// never switch on or off within a sample, and everything else (noise, wind,
// impacts, air).
struct Layers {
    Buffer tonal;
    Buffer other;
    explicit Layers(size_t n = 0) : tonal(n, 0.0f), other(n, 0.0f) {}
    size_t size() const { return tonal.size(); }
};

struct TrainSound {
    DriveKind drive = DriveKind::Igbt;
    Formation formation;
    uint32_t seed = 1;
};

Layers hearTrain(const TrainSound& train, const Motion& motion);

// Seconds until the rear of a departing train has gone round the bend of the
// tunnel and is no longer heard.
double secondsUntilGone(const Motion& motion);

// Sounds of the standing train, added where the scene needs them.
// Compressed air let out: the brakes at the halt, the door engines.
void addAir(Buffer& b, double at, double gain, double decay, double centreHz, uint32_t seed);
// A damped knock: a coupler, the car body settling, a door meeting its stop.
void addKnock(Buffer& b, double at, double hz, double gain, double decay, uint32_t seed);

}  // namespace soundgen
