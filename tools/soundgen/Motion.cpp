#include "tools/soundgen/Motion.h"

#include "tools/soundgen/Dsp.h"

#include "data/MotionProfiles.h"
#include "tools/fleet/Fleet.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Metres a second of a train moving `step` pixels every `intervalMs`.
double speedOf(int step, int intervalMs)
{
    return double(step) / fleet::kPixelsPerMetre / (intervalMs / 1000.0);
}

const double kCruise = speedOf(motion::kRunInStep, motion::kCruiseInterval);
const double kPassing = speedOf(motion::kPassingStep, motion::kPassingInterval);

struct Segment {
    double seconds;
    double speed;
};

// The run-in from its first threshold to the halt, as steps of constant speed.
std::vector<Segment> runInSegments()
{
    std::vector<Segment> out;
    for (size_t i = 0; i + 1 < motion::kRunIn.size(); ++i) {
        const auto [k, interval] = motion::kRunIn[i];
        const int ticks = (k - motion::kRunIn[i + 1].first) / motion::kRunInStep;
        out.push_back({ticks * interval / 1000.0, speedOf(motion::kRunInStep, interval)});
    }
    return out;
}

// The departure from the rest band: its first steps keep the interval the
// run-in left (the table's first distance is not met from the halt).
std::vector<Segment> departureSegments()
{
    std::vector<Segment> out;
    int interval = motion::kRunIn[motion::kRunIn.size() - 2].second;
    for (size_t i = 1; i < motion::kDeparture.size(); ++i) {
        const int ticks = (motion::kDeparture[i].first - motion::kDeparture[i - 1].first) / motion::kRunInStep;
        out.push_back({ticks * interval / 1000.0, speedOf(motion::kRunInStep, interval)});
        interval = motion::kDeparture[i].second;
    }
    return out;
}

// Lays segments out on the sample grid from `start`, `before` ahead of them
// and `after` behind them.
std::vector<double> rawSpeed(const std::vector<Segment>& segments, double start, double before, double after,
                             size_t count)
{
    std::vector<double> v(count, after);
    double t = start;
    size_t i = 0;
    for (; i < count && i * kDt < start; ++i)
        v[i] = before;
    for (const Segment& s : segments) {
        t += s.seconds;
        for (; i < count && i * kDt < t; ++i)
            v[i] = s.speed;
    }
    return v;
}

// Traction from the acceleration: full power or full braking while the speed
// changes, eased in and out as a driver's notch is.
std::vector<double> effortOf(const std::vector<double>& speed)
{
    std::vector<double> accel(speed.size(), 0.0);
    for (size_t i = 1; i < speed.size(); ++i)
        accel[i] = (speed[i] - speed[i - 1]) * kRate;
    accel = smoothed(accel, 0.6);
    std::vector<double> e(speed.size());
    for (size_t i = 0; i < e.size(); ++i)
        e[i] = accel[i] > 0.12 ? 1.0 : accel[i] < -0.12 ? -1.0 : 0.0;
    return smoothed(e, 0.35);
}

}  // namespace

double runInBrakingSeconds()
{
    double s = 0;
    for (const Segment& seg : runInSegments())
        s += seg.seconds;
    return s;
}

double typicalHaltAt(double trainMetres)
{
    // Measured over the network with the probe: the dispatch point lies on
    // the median about a train's length and 2000 pixels before the run-in's
    // first threshold (the platform's half, the train's half, the fixed
    // 2000 pixels and half the random spread, less the 1450 of the table).
    const double pixels = trainMetres * fleet::kPixelsPerMetre + 2000;
    return pixels / fleet::kPixelsPerMetre / kCruise + runInBrakingSeconds();
}

double typicalPassAt(double trainMetres)
{
    // The front starts 2000 px plus 0..3996 beyond the scene's edge, the
    // platform's middle about half a platform inside it.
    const double pixels = 2000 + 1998 + trainMetres * fleet::kPixelsPerMetre + 150;
    return pixels / fleet::kPixelsPerMetre / kPassing;
}

Motion runInMotion(double trainMetres, double haltAt, double seconds)
{
    const size_t n = size_t(samples(seconds));
    const double start = haltAt - runInBrakingSeconds();
    std::vector<double> v = smoothed(rawSpeed(runInSegments(), start, kCruise, 0.0, n), 0.35);
    // The last creep ends at the halt, not a smoothing's width after it.
    for (size_t i = 0; i < n; ++i)
        v[i] *= smoothstep(haltAt, haltAt - 0.25, i * kDt);
    Motion m;
    m.trainMetres = trainMetres;
    m.speed = v;
    m.effort = effortOf(v);
    // Positions backwards from the halt, where the train is centred.
    m.front.assign(n, trainMetres / 2);
    const size_t halt = std::min(n, size_t(samples(haltAt)));
    for (size_t i = halt; i-- > 0;)
        m.front[i] = (i + 1 < n ? m.front[i + 1] : trainMetres / 2) - v[i] * kDt;
    return m;
}

Motion departureMotion(double trainMetres, double seconds)
{
    const size_t n = size_t(samples(seconds));
    // A second of standing ahead lets the smoothing start the train from rest.
    const size_t lead = size_t(samples(1.0));
    std::vector<double> v = smoothed(rawSpeed(departureSegments(), 1.0, 0.0, kCruise, n + lead), 0.35);
    v.erase(v.begin(), v.begin() + long(lead));
    Motion m;
    m.trainMetres = trainMetres;
    m.speed = v;
    m.effort = effortOf(v);
    m.front.resize(n);
    double x = trainMetres / 2;
    for (size_t i = 0; i < n; ++i) {
        m.front[i] = x;
        x += v[i] * kDt;
    }
    return m;
}

Motion passingMotion(double trainMetres, double passAt, double seconds)
{
    const size_t n = size_t(samples(seconds));
    Motion m;
    m.trainMetres = trainMetres;
    m.speed.assign(n, kPassing);
    // Running through on a light notch against the drag.
    m.effort.assign(n, 0.5);
    m.front.resize(n);
    for (size_t i = 0; i < n; ++i)
        m.front[i] = trainMetres / 2 + kPassing * (i * kDt - passAt);
    return m;
}

}  // namespace soundgen
