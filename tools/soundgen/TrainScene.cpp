#include "tools/soundgen/TrainScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace soundgen {

namespace {

constexpr double kSoundSpeed = 343.0;
// The listener's distance from the track.
constexpr double kAside = 4.0;
// The platform reaches this far past either end of a standing train.
constexpr double kPlatformMargin = 12.0;
// The arrival tunnel carries the sound far: its intensity falls by e every
// 200 m. The tunnel the trains leave by bends away: past 60 m its sound fades
// out over the next 120 m.
constexpr double kTunnelReach = 200.0;
constexpr double kTunnelLevel = 0.06;
constexpr double kBendFrom = 60.0, kBendTo = 180.0;
// The drive against the running gear: heard clearly over the rolling noise.
constexpr double kDriveGain = 2.0;
// Rail joints every 25 m, the nearest 6 m past the listener.
constexpr double kRailMetres = 25.0;
constexpr double kFirstJoint = 6.0;

// Where the listener hears a point of the track from: straight across the
// platform, or through a tunnel's mouth.
struct Hearing {
    double platformEnd;

    // Intensity of a source at x relative to one right beside the listener,
    // and the share of it that comes through a tunnel (dark).
    struct Heard {
        double intensity, tunnelShare;
    };
    Heard at(double x) const
    {
        const double ax = std::fabs(x);
        const double depth = ax - platformEnd;
        // The direct path is cut off a few metres inside a tunnel's mouth.
        const double direct = kAside * kAside / (kAside * kAside + x * x) * (depth > 0 ? std::exp(-depth / 15.0) : 1.0);
        double tunnel = kTunnelLevel * smoothstep(-10, 10, depth) * std::exp(-std::max(0.0, depth) / kTunnelReach);
        if (x > 0) {
            const double bend = smoothstep(kBendTo, kBendFrom, depth);
            tunnel *= bend * bend;
        }
        const double total = direct + tunnel;
        return {total, total > 0 ? tunnel / total : 0};
    }

    // The same over the whole train, per metre of it, relative to a train
    // alongside the listener as far as either side reaches.
    Heard along(double rear, double front) const
    {
        constexpr double step = 2.0;
        double sum = 0, tunnel = 0;
        for (double x = rear + step / 2; x < front; x += step) {
            const Heard h = at(x);
            sum += h.intensity;
            tunnel += h.intensity * h.tunnelShare;
        }
        const double scale = step / (kPi * kAside);
        return {sum * scale, sum > 0 ? tunnel / sum : 0};
    }
};

// Gains are recomputed once a block of samples and glide between.
constexpr size_t kBlock = 64;

class Glide {
public:
    void aim(double target)
    {
        if (m_first) {
            m_value = target;
            m_first = false;
        }
        m_step = (target - m_value) / kBlock;
    }
    double next() { return m_value += m_step; }

private:
    double m_value = 0, m_step = 0;
    bool m_first = true;
};

// Where the axles are, measured back from the train's front: two bogies a
// car, 2.1 m between a bogie's wheel sets, bogie centres 0.69 of a car apart.
std::vector<double> axleOffsets(const Formation& f)
{
    std::vector<double> out;
    const double centres = 0.69 * f.carMetres;
    const double end = (f.carMetres - centres) / 2;
    for (int c = 0; c < f.cars; ++c)
        for (double bogie : {end, end + centres})
            for (double axle : {-1.05, 1.05})
                out.push_back(c * f.carMetres + bogie + axle);
    return out;
}

// Where the drive is heard from: the inner cars carry the motors, six in ten
// of the train; at most four places along them are enough for the ear (and
// for the pitch falling car by car as they pass).
std::vector<double> motorOffsets(const Formation& f)
{
    std::vector<double> out;
    const int inner = std::max(1, f.cars - 2);
    const int places = std::min({inner, int(std::ceil(0.6 * f.cars)), 4});
    for (int k = 0; k < places; ++k) {
        const double car = 1 + (places > 1 ? double(k) * (inner - 1) / (places - 1) : 0);
        out.push_back((std::min(car, double(f.cars - 1)) + 0.5) * f.carMetres);
    }
    return out;
}

// A wheel dropping into a rail joint and out again: a dull thump under a
// short clack and a metallic ring; as heard through a tunnel, the clack
// dulled and the ring gone. A few dozen of them are struck once and mixed
// in wherever a wheel meets a joint.
class ImpactBank {
public:
    static constexpr int kVariants = 16;

    ImpactBank()
    {
        Noise n(0x1A17u);
        for (int v = 0; v < kVariants; ++v) {
            const double thumpHz = 62 + 20 * n.uniform();
            const double clackHz = 600 + 250 * n.uniform(), ringHz = 1700 + 700 * n.uniform();
            const double ringLevel = 0.5 + 0.5 * n.uniform();
            const uint32_t seed = 0x1A17u + 97u * uint32_t(v);
            m_near[v] = strike(thumpHz, clackHz, ringHz, 1.6, 2.2 * ringLevel, seed);
            m_dark[v] = strike(thumpHz, clackHz, ringHz, 0.64, 0.0, seed);
        }
    }

    // Mixes variant `v` in at `at` seconds; `dark` 0..1 is the share heard
    // through a tunnel.
    void add(Buffer& b, double at, double gain, double dark, int v) const
    {
        const long start = long(std::lround(at * kRate));
        const Buffer& near = m_near[v];
        const Buffer& far = m_dark[v];
        const float g1 = float(gain * (1 - dark)), g2 = float(gain * dark);
        for (long i = std::max(0L, -start); i < long(near.size()) && start + i < long(b.size()); ++i)
            b[size_t(start + i)] += g1 * near[size_t(i)] + g2 * far[size_t(i)];
    }

private:
    static Buffer strike(double thumpHz, double clackHz, double ringHz, double clackLevel, double ringLevel,
                         uint32_t seed)
    {
        Noise n(seed);
        Svf clack(clackHz, 1.2), ring(ringHz, 7);
        Buffer out(size_t(samples(0.4)));
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = i * kDt;
            const double w = n.white();
            const double s = 0.9 * sineCycles(thumpHz * t) * std::exp(-t / 0.035)
                + clackLevel * clack.run(w).band * std::exp(-t / 0.012)
                + ringLevel * ring.run(w).band * std::exp(-t / 0.03);
            out[i] = float(rise(t, 0, 0.0015) * s);
        }
        return out;
    }

    Buffer m_near[kVariants], m_dark[kVariants];
};

}  // namespace

double secondsUntilGone(const Motion& motion)
{
    const double end = motion.trainMetres / 2 + kPlatformMargin;
    for (size_t i = 0; i < motion.size(); ++i) {
        const double rear = motion.front[i] - motion.trainMetres;
        // Round the bend, and the last of its sound on its way back.
        if (rear - end > kBendTo)
            return i * kDt + rear / kSoundSpeed;
    }
    return motion.size() * kDt;
}

Layers hearTrain(const TrainSound& train, const Motion& motion)
{
    const size_t n = motion.size();
    Layers out(n);
    if (n == 0)
        return out;
    const Formation& f = train.formation;
    const double length = f.metres();
    const Hearing hearing{length / 2 + kPlatformMargin};
    Noise noise(train.seed * 2654435761u + 17);

    // The drive of the motor cars, emitted early enough to reach the listener
    // from the far end of the tunnel.
    constexpr double lead = 2.5;
    const Buffer emitted = driveEmission(train.drive, motion, lead, train.seed);
    const std::vector<double> motors = motorOffsets(f);
    std::vector<OnePole> motorDark(motors.size(), OnePole(12000));
    std::vector<Glide> motorGain(motors.size()), motorDelay(motors.size());
    Glide squealGain[2];

    // Rolling noise: a rumble, the roar of the wheels and a hiss above; the
    // tunnel passes only the rumble.
    Svf rumble(60, 0.7), roar(400, 0.8), tunnelRumble(300, 0.6), hiss(4500, 0.6);
    Svf wind(200, 0.6);
    Wander gust(train.seed + 7, 1.3);

    // Squeal of two brake blocks that come to stand by the listener, each
    // wandering in pitch and strength.
    struct Squeal {
        double hz, offset;
        Wander pitch, wobble, strength;
        double phase = 0;
    };
    Squeal squeals[2] = {{3150, length / 2 - 6, Wander(train.seed + 11, 0.9), Wander(train.seed + 12, 7.0),
                          Wander(train.seed + 13, 1.7)},
                         {4380, length / 2 + 9, Wander(train.seed + 21, 0.7), Wander(train.seed + 22, 6.1),
                          Wander(train.seed + 23, 1.3)}};
    Svf rub(1800, 0.8);

    // Joints: the next joint index each axle will cross.
    const std::vector<double> axles = axleOffsets(f);
    std::vector<long> nextJoint(axles.size());
    for (size_t a = 0; a < axles.size(); ++a)
        nextJoint[a] = long(std::floor((motion.front[0] - axles[a] - kFirstJoint) / kRailMetres)) + 1;
    std::vector<double> axleKick(axles.size());
    for (double& k : axleKick)
        k = 0.8 + 0.4 * noise.uniform();
    static const ImpactBank impacts;
    Noise impactNoise(train.seed + 31);
    double nextStrike = -std::numeric_limits<double>::infinity();

    Hearing::Heard line{0, 0};
    double roarLevel = 0, hissLevel = 0, farLevel = 0, nearGain = 0, farGain = 0;
    Glide windLevel;
    double wheelTurn = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i * kDt;
        const double v = motion.speed[i];
        const double front = motion.front[i];
        const double rear = front - length;
        const double braking = std::max(0.0, -motion.effort[i]);
        const double speed = std::min(1.5, v / 20.0);
        if (i % kBlock == 0) {
            // The whole train's hearing changes slowly: every fourth block.
            if (i % (4 * kBlock) == 0) {
                line = hearing.along(rear, front);
                nearGain = std::sqrt(line.intensity * (1 - line.tunnelShare));
                farGain = std::sqrt(line.intensity * line.tunnelShare);
            }
            rumble.tune(45 + 9 * v, 0.7);
            roar.tune(180 + 42 * v, 0.8);
            roarLevel = 0.9 * std::pow(speed, 1.5);
            hissLevel = 0.12 * speed * speed;
            farLevel = 2.2 * std::pow(speed, 1.2);
        }

        // Rolling noise, modulated a little by the turning wheels.
        wheelTurn += v / (kPi * 0.82) * kDt;
        const double w = noise.white();
        const double near = 1.6 * rumble.run(w).low * speed + roarLevel * roar.run(w).band
            + hissLevel * hiss.run(w).band;
        const double far = farLevel * tunnelRumble.run(noise.white()).low;
        double other = (1 + 0.08 * sineCycles(wheelTurn)) * near * nearGain + far * farGain;

        // Wind: the air pushed out of the tunnel ahead of the train, a gust
        // as its front passes, the wake behind it, the rush alongside.
        if (i % kBlock == 0) {
            const double ahead = motion.front[std::min(n - 1, i + kBlock)];
            const double air = speed * speed;
            const double pushed = ahead < 0 ? std::exp(-std::max(0.0, -ahead - hearing.platformEnd) / 150.0)
                                            : std::exp(-ahead / 30.0);
            const double bow = std::exp(-(ahead / 12) * (ahead / 12));
            const double behind = ahead - length;
            const double wake = smoothstep(-5, 5, behind) * std::exp(-std::max(0.0, behind) / 50.0);
            windLevel.aim(air
                          * (0.35 * pushed + 0.8 * bow + 0.6 * wake + 0.25 * line.intensity * (1 - line.tunnelShare)));
        }
        other += 1.4 * windLevel.next() * (0.75 + 0.25 * gust.next()) * wind.run(noise.white()).low;

        // Brake blocks rubbing while the air brakes hold.
        const double friction = braking * (1 - smoothstep(1.2, 3.2, v)) + braking * 0.25 * smoothstep(8, 3, v);
        other += 0.05 * friction * std::min(1.0, v / 2.0) * rub.run(noise.white()).band;
        out.other[i] += float(other);

        // The drive of each motor car, heard as it was when the sound left
        // it: the delay makes the Doppler shift. Gains and delays are worked
        // out once a block and glide across it, so that no tone steps.
        if (i % kBlock == 0) {
            const double ahead = motion.front[std::min(n - 1, i + kBlock)];
            for (size_t m = 0; m < motors.size(); ++m) {
                const double x = ahead - motors[m];
                const Hearing::Heard h = hearing.at(x);
                motorGain[m].aim(std::sqrt(h.intensity));
                motorDelay[m].aim(std::sqrt(kAside * kAside + x * x) / kSoundSpeed * kEmissionRate);
                motorDark[m].tune(12000 * (1 - h.tunnelShare) + 700 * h.tunnelShare);
            }
            for (size_t q = 0; q < 2; ++q)
                squealGain[q].aim(std::sqrt(hearing.at(ahead - squeals[q].offset).intensity));
        }
        double tonal = 0;
        const double now = (t + lead) * kEmissionRate;
        for (size_t m = 0; m < motors.size(); ++m)
            tonal += motorDark[m].low(readAt(emitted, now - motorDelay[m].next())) * motorGain[m].next();
        tonal *= kDriveGain / std::sqrt(double(std::max<size_t>(1, motors.size())) / 2);

        // Squeal: only the last metres of a stop on the air brakes, gone as
        // the wheels stand.
        const double squealing = braking * smoothstep(7.0, 4.0, v) * smoothstep(0.03, 0.6, v);
        for (size_t q = 0; q < 2; ++q) {
            const double gain = squealGain[q].next();
            if (squealing <= 0)
                continue;
            Squeal& s = squeals[q];
            const double hz = s.hz * (1 + 0.035 * s.pitch.next() + 0.003 * s.wobble.next());
            s.phase += hz * kDt;
            // Each block sings, falls silent and sings again.
            const double strength = std::max(0.0, 0.4 + 0.8 * s.strength.next());
            tonal += 0.16 * squealing * strength * gain * (sineCycles(s.phase) + 0.12 * sineCycles(2 * s.phase));
        }
        out.tonal[i] += float(tonal);

        // Wheels over the joints: each axle, each joint it reaches (looked
        // for only when the nearest of them is due).
        if (front >= nextStrike) {
            nextStrike = std::numeric_limits<double>::infinity();
            for (size_t a = 0; a < axles.size(); ++a) {
                const double joint = kFirstJoint + nextJoint[a] * kRailMetres;
                if (front - axles[a] >= joint) {
                    ++nextJoint[a];
                    const Hearing::Heard h = hearing.at(joint);
                    const double gain = 0.4 * axleKick[a] * std::pow(speed, 0.9) * std::sqrt(h.intensity);
                    if (v >= 0.3 && gain > 1e-3)
                        impacts.add(out.other, t + std::sqrt(kAside * kAside + joint * joint) / kSoundSpeed, gain,
                                    h.tunnelShare, int(impactNoise.uniform() * ImpactBank::kVariants));
                }
                nextStrike = std::min(nextStrike, kFirstJoint + nextJoint[a] * kRailMetres + axles[a]);
            }
        }
    }
    return out;
}

void addAir(Buffer& b, double at, double gain, double decay, double centreHz, uint32_t seed)
{
    Noise n(seed);
    Svf band(centreHz, 0.7);
    OnePole low(600);
    const long start = samples(at);
    const long count = samples(0.04 + 9 * decay);
    for (long i = 0; i < count && start + i < long(b.size()); ++i) {
        const double t = i * kDt;
        const double env = rise(t, 0, 0.04) * std::exp(-t / decay);
        const double w = n.white();
        b[size_t(start + i)] += float(gain * env * (1.8 * band.run(w).band + 0.3 * low.high(w)));
    }
}

void addKnock(Buffer& b, double at, double hz, double gain, double decay, uint32_t seed)
{
    Noise n(seed);
    Svf body(hz * 3.1, 2);
    const long start = samples(at);
    const long count = samples(0.003 + 8 * decay);
    for (long i = 0; i < count && start + i < long(b.size()); ++i) {
        const double t = i * kDt;
        const double env = rise(t, 0, 0.003) * std::exp(-t / decay);
        b[size_t(start + i)] += float(
            gain * env * (sineCycles(hz * t) + 0.5 * body.run(n.white()).band * std::exp(-t / (decay / 3))));
    }
}

}  // namespace soundgen
