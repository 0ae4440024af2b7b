#pragma once
// A train's motion as heard from the middle of the platform: its speed and
// where its front is, sample by sample, derived from the tables that move the
// train pictures, so that what is heard slows and halts with what is seen.
// The listener stands at 0 beside the track; trains run towards +.

#include <cstddef>
#include <vector>

namespace soundgen {

struct Motion {
    std::vector<double> speed;   // m/s
    std::vector<double> front;   // metres of the train's front past the listener
    std::vector<double> effort;  // traction: 1 full power, 0 coasting, -1 full braking
    double trainMetres = 0;
    size_t size() const { return speed.size(); }
};

// A stopping train from the moment it is sent in (still deep in the tunnel,
// running at the speed it has before the first threshold) to `seconds`; it
// halts, centred on the platform, at `haltAt`.
Motion runInMotion(double trainMetres, double haltAt, double seconds);
// A departure from the halt, then on into the tunnel at its final speed.
Motion departureMotion(double trainMetres, double seconds);
// A train running through at constant speed, its middle passing the
// listener at `passAt`.
Motion passingMotion(double trainMetres, double passAt, double seconds);

// Seconds from the halt back to the run-in's first threshold (13.585 s).
double runInBrakingSeconds();
// When a train of this length, sent in at second 0, halts on the average
// platform: the sound is started at the dispatch, a random distance beyond
// the scene's edge, and the halt cuts it.
double typicalHaltAt(double trainMetres);
// When the middle of a passing train typically passes the platform's middle.
double typicalPassAt(double trainMetres);

}  // namespace soundgen
