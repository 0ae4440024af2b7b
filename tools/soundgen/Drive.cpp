#include "tools/soundgen/Drive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace soundgen {

namespace {

// The running gear every kind shares: wheels of 0.82 m, gears of 7.07 with a
// pinion of 14 teeth, four-pole motors.
constexpr double kWheelMetres = 0.82;
constexpr double kGearRatio = 7.07;
constexpr int kPinionTeeth = 14;
constexpr double kPolePairs = 2;
// Slip of an induction motor: the inverter runs ahead of the rotor when
// powering and behind it when braking.
constexpr double kSlipHz = 1.8;

// One pulse mode of an inverter, up to a fundamental frequency:
// 0 pulses is the asynchronous carrier, 1 the single pulse.
struct Mode {
    double untilHz;
    int pulses;
};

struct Profile {
    std::vector<Mode> modes;
    double carrierLow, carrierHigh, carrierGlideUntil;  // the asynchronous carrier
    double fullVoltageHz;                               // where the modulation index reaches 1
    double level;                                       // the inverter's sound through the motors
    double upper;                                       // weight of the second and third carrier groups: harshness
    double rasp;                                        // fast wavering of the switching: a GTO's roughness
    double magnetic;                                    // the motors' whine at six times the fundamental
    double gear;                                        // the gear mesh
};

Profile profileOf(DriveKind kind)
{
    switch (kind) {
    case DriveKind::Gto:
        return {{{28, 0}, {42, 15}, {58, 9}, {76, 5}, {96, 3}, {1e9, 1}}, 400, 400, 28, 98, 0.7, 1.0, 0.22, 0.10, 0.16};
    case DriveKind::Igbt:
        return {{{64, 0}, {1e9, 1}}, 1000, 1350, 64, 105, 0.5, 0.45, 0.05, 0.3, 0.12};
    case DriveKind::Pmsm:
        return {{{1e9, 0}}, 1800, 2600, 160, 140, 0.16, 0.12, 0.0, 0.22, 0.07};
    case DriveKind::Chopper:
        break;
    }
    return {{}, 0, 0, 1, 1, 0, 0, 0, 0, 0.3};
}

// The DC chopper: a fixed switching frequency whose harmonics follow the
// duty ratio, so the hum swells and fades with the speed by itself.
constexpr double kChopperHz = 660;
constexpr double kChopperLevel = 0.42;

// Bessel weights of sine-triangle modulation at one modulation index: the
// carrier and its sidebands (n even), the second carrier group (n odd), the
// third (n even).
struct Weights {
    double c0, c2, c4, d1, d3, e0, e2;
};

Weights besselWeights(double m)
{
    const double x = kPi * m / 2;
    // A floor under the first sidebands: the motor hears them even at the
    // smallest index, as the warble of a train starting.
    return {0.45 * std::cyl_bessel_j(0.0, x), std::cyl_bessel_j(2.0, x) + 0.12, 0.6 * std::cyl_bessel_j(4.0, x),
            std::cyl_bessel_j(1.0, 2 * x),    std::cyl_bessel_j(3.0, 2 * x),    0.5 * std::cyl_bessel_j(0.0, 3 * x),
            std::cyl_bessel_j(2.0, 3 * x)};
}

// The weights over the whole range of the index, worked out once.
constexpr double kLowestIndex = 0.03, kHighestIndex = 1.15;
constexpr int kIndexSteps = 512;

Weights weightsAt(double m)
{
    static const std::vector<Weights> table = [] {
        std::vector<Weights> t;
        for (int i = 0; i <= kIndexSteps; ++i)
            t.push_back(besselWeights(kLowestIndex + (kHighestIndex - kLowestIndex) * i / kIndexSteps));
        return t;
    }();
    const double x = (std::clamp(m, kLowestIndex, kHighestIndex) - kLowestIndex) / (kHighestIndex - kLowestIndex)
        * kIndexSteps;
    const int i = std::min(int(x), kIndexSteps - 1);
    const double f = x - i;
    const Weights& a = table[size_t(i)];
    const Weights& b = table[size_t(i) + 1];
    auto mix = [f](double p, double q) { return p + f * (q - p); };
    return {mix(a.c0, b.c0), mix(a.c2, b.c2), mix(a.c4, b.c4), mix(a.d1, b.d1),
            mix(a.d3, b.d3), mix(a.e0, b.e0), mix(a.e2, b.e2)};
}

// One mode's switching sound: phases in cycles; `c` is the carrier's.
double modeVoice(int pulses, double upper, const Weights& w, double c, double f, const std::array<double, 12>& th)
{
    if (pulses == 1) {
        // Six-step: the fundamental's 5th, 7th, 11th and 13th harmonics.
        return 0.55 * (sineCycles(5 * f + th[0]) / 5 + sineCycles(7 * f + th[1]) / 7) * 3
            + 0.3 * upper * (sineCycles(11 * f + th[2]) / 11 + sineCycles(13 * f + th[3]) / 13) * 6;
    }
    if (pulses > 1)
        c = pulses * f;
    double s = w.c0 * sineCycles(c + th[4]) + w.c2 * (sineCycles(c + 2 * f + th[5]) + sineCycles(c - 2 * f + th[6]))
        + w.c4 * (sineCycles(c + 4 * f + th[7]) + sineCycles(c - 4 * f + th[8]));
    s += upper * 0.6
        * (w.d1 * (sineCycles(2 * c + f + th[9]) + sineCycles(2 * c - f + th[10]))
           + w.d3 * (sineCycles(2 * c + 3 * f) + sineCycles(2 * c - 3 * f)));
    s += upper * 0.35
        * (w.e0 * sineCycles(3 * c + th[11]) + w.e2 * (sineCycles(3 * c + 2 * f) + sineCycles(3 * c - 2 * f)));
    return s;
}

}  // namespace

DriveKind driveForStem(const std::string& stem)
{
    if (stem == "gto")
        return DriveKind::Gto;
    if (stem == "pmsm")
        return DriveKind::Pmsm;
    if (stem == "chopper")
        return DriveKind::Chopper;
    return DriveKind::Igbt;
}

Buffer driveEmission(DriveKind kind, const Motion& motion, double lead, uint32_t variant)
{
    const Profile p = profileOf(kind);
    constexpr int step = kRate / kEmissionRate;
    constexpr double dt = 1.0 / kEmissionRate;
    const size_t pre = size_t(std::lround(lead * kEmissionRate));
    Buffer out(pre + motion.size() / step, 0.0f);
    if (motion.size() == 0)
        return out;

    Noise rnd(0x5EED0u + variant * 7919u);
    std::array<double, 12> th{};
    for (double& t : th)
        t = rnd.uniform();
    Wander rasp(0xA5A5u + variant, 37.0 * step);

    double fund = 0, carrier = 0, rotor = 0, chop = 0;
    int mode = 0, previous = 0;
    double fade = 1;  // 1: the mode change has completed
    Weights w = weightsAt(0);
    double gearLevel = 0;
    for (size_t j = 0; j < out.size(); ++j) {
        const size_t i = j < pre ? 0 : (j - pre) * step;
        const double v = motion.speed[i];
        const double effort = motion.effort[i];
        // Regenerative braking gives way to the air brakes below about 3 m/s.
        const double electric = effort < 0 ? smoothstep(1.2, 3.2, v) : 1.0;
        const double load = std::fabs(effort) * electric;
        const double on = smoothstep(0.0, 0.25, load);

        const double rotorHz = v * kGearRatio / (kPi * kWheelMetres);
        const double f0 = std::max(0.0, kPolePairs * rotorHz + kSlipHz * effort * on);
        rotor += rotorHz * dt;
        fund += f0 * dt;
        double s = 0;

        if (kind == DriveKind::Chopper) {
            chop += kChopperHz * dt;
            // Powering raises the duty with the speed up to full field;
            // braking lowers it as the motors' voltage rises.
            const double duty = effort >= 0 ? std::clamp(v / 11.0, 0.04, 1.0) : std::clamp(1.0 - v / 16.0, 0.03, 0.97);
            static const double kFall[6] = {
                0, 1, std::pow(2, -0.8), std::pow(3, -0.8), std::pow(4, -0.8), std::pow(5, -0.8)};
            double hum = 0;
            for (int k = 1; k <= 5; ++k)
                hum += std::fabs(sineCycles(k * duty / 2)) * kFall[k] * sineCycles(k * chop + th[size_t(k)]);
            hum += 0.12 * sineCycles(0.5 * chop + th[0]);
            s += kChopperLevel * on * (0.5 + 0.5 * load) * hum;
        } else {
            if (j % 16 == 0)
                w = weightsAt(f0 / p.fullVoltageHz);
            int now = 0;
            while (now + 1 < int(p.modes.size()) && f0 >= p.modes[size_t(now)].untilHz)
                ++now;
            if (j == 0) {
                mode = now;
            } else if (now != mode) {
                previous = mode;
                mode = now;
                fade = 0;
            }
            const double glide = std::clamp(f0 / p.carrierGlideUntil, 0.0, 1.0);
            carrier += (p.carrierLow + glide * (p.carrierHigh - p.carrierLow)) * dt;
            // A change of mode is heard as a jump of pitch, crossed in 40 ms.
            double voice = modeVoice(p.modes[size_t(mode)].pulses, p.upper, w, carrier, fund, th);
            if (fade < 1) {
                fade = std::min(1.0, fade + dt / 0.04);
                const double x = 0.5 - 0.5 * std::cos(kPi * fade);
                voice = x * voice
                    + (1 - x) * modeVoice(p.modes[size_t(previous)].pulses, p.upper, w, carrier, fund, th);
            }
            s += p.level * on * (0.45 + 0.55 * load) * (1 + p.rasp * rasp.next()) * voice;
            // Torque ripple: a whine at six times the fundamental, rising
            // from nothing as the motor turns.
            const double whine = smoothstep(0.0, 40.0, f0) * std::sqrt(load);
            s += p.magnetic * whine * (sineCycles(6 * fund + th[1]) + 0.3 * sineCycles(12 * fund + th[2]));
        }

        // The gear mesh, louder under load, with the sidebands of a gear
        // that is not quite round.
        if (j % 16 == 0)
            gearLevel = p.gear * std::pow(std::min(1.0, v / 20.0), 1.2);
        const double gear = gearLevel * (0.35 + 0.65 * load);
        const double mesh = kPinionTeeth * rotor;
        s += gear
            * (sineCycles(mesh + th[3]) + 0.25 * sineCycles(2 * mesh + th[4])
               + 0.2 * (sineCycles(mesh + rotor) + sineCycles(mesh - rotor)));
        out[j] = float(s);
    }
    return out;
}

}  // namespace soundgen
