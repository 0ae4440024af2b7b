#include "core/PlatformAcoustics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace PlatformAcoustics {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One second-order section (the cookbook's Butterworth-style filters).
class Biquad {
public:
    static Biquad highPass(double hz, double q, int rate) { return make(hz, q, rate, true); }
    static Biquad lowPass(double hz, double q, int rate) { return make(hz, q, rate, false); }

    float step(float x)
    {
        const double y = m_b0 * x + m_z1;
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return float(y);
    }

private:
    static Biquad make(double hz, double q, int rate, bool high)
    {
        const double w = 2.0 * kPi * hz / rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        Biquad f;
        f.m_b0 = (high ? (1.0 + c) : (1.0 - c)) / 2.0 / a0;
        f.m_b1 = (high ? -(1.0 + c) : (1.0 - c)) / a0;
        f.m_b2 = f.m_b0;
        f.m_a1 = -2.0 * c / a0;
        f.m_a2 = (1.0 - alpha) / a0;
        return f;
    }
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_z1 = 0, m_z2 = 0;
};

// The two sections of a fourth-order Butterworth filter.
constexpr double kButterworthQ[2] = {0.54119610, 1.30656296};

// The first reflections: delay after the direct sound and gain (ceiling,
// the walls behind and across the track, the far platform's edge).
struct Reflection {
    double msecs;
    float gain;
};
constexpr Reflection kReflections[] = {
    {7.9, 0.28f},   {12.3, -0.23f}, {17.9, 0.20f}, {23.1, 0.17f},
    {31.7, -0.15f}, {43.3, 0.12f},  {58.1, 0.10f}, {79.3, -0.08f},
};

// The diffuse part: a feedback delay network of eight lines whose lengths
// share no common factor, mixed by a Householder matrix (lossless), each
// line losing what the decay time asks for over its length and a little
// more of its highs on every pass, as hard walls and air do.
constexpr std::size_t kLines = 8;
constexpr double kLineMsecs[kLines] = {31.3, 37.9, 43.1, 49.7, 57.1, 63.7, 71.9, 83.3};
constexpr double kPreDelayMsecs = 20.0;
constexpr double kDampingHz = 6000.0;
// Level of the diffuse sound: with the reflections the reverberant sound
// is about 2 dB below the direct sound in energy for steady sound (the
// diffuse part alone about 8 dB below), as near a platform loudspeaker.
constexpr float kLateGain = 0.35f;
// A short tail fades over at most this long.
constexpr double kFadeSeconds = 0.3;

int samplesOf(double msecs, int rate)
{
    return std::max(1, int(std::lround(msecs * rate / 1000.0)));
}

}  // namespace

void throughLoudspeaker(std::vector<float>& samples, int sampleRate)
{
    if (sampleRate <= 0)
        return;
    std::vector<Biquad> chain;
    for (double q : kButterworthQ)
        chain.push_back(Biquad::highPass(kLoudspeakerLowHz, q, sampleRate));
    // Below a rate of about 13 kHz the band's top is the rate's own limit.
    if (kLoudspeakerHighHz < 0.45 * sampleRate) {
        for (double q : kButterworthQ)
            chain.push_back(Biquad::lowPass(kLoudspeakerHighHz, q, sampleRate));
    }
    for (float& s : samples) {
        for (Biquad& f : chain)
            s = f.step(s);
    }
}

std::vector<float> reverberate(const std::vector<float>& dry, int sampleRate, double tailSeconds)
{
    if (sampleRate <= 0)
        return dry;
    const std::size_t tail = std::size_t(std::max(0.0, tailSeconds) * sampleRate);
    const std::size_t total = dry.size() + tail;
    std::vector<float> out(total, 0.0f);

    // Direct sound and the first reflections.
    for (std::size_t i = 0; i < dry.size(); ++i)
        out[i] += dry[i];
    for (const Reflection& r : kReflections) {
        const std::size_t d = std::size_t(samplesOf(r.msecs, sampleRate));
        for (std::size_t i = 0; i < dry.size() && i + d < total; ++i)
            out[i + d] += r.gain * dry[i];
    }

    // The diffuse reverberation.
    std::array<std::vector<float>, kLines> line;
    std::array<float*, kLines> head{};
    std::array<std::size_t, kLines> at{}, length{};
    std::array<float, kLines> feed{}, damped{};
    const double pole = std::exp(-2.0 * kPi * std::min(kDampingHz, 0.45 * sampleRate) / sampleRate);
    // The decay time is the room's at 1 kHz, as rooms are measured: the
    // damping's loss there is made up in the lines' own loss.
    const double w = 2.0 * kPi * 1000.0 / sampleRate;
    const double dampingAt1k = (1.0 - pole) / std::hypot(1.0 - pole * std::cos(w), pole * std::sin(w));
    for (std::size_t k = 0; k < kLines; ++k) {
        length[k] = std::size_t(samplesOf(kLineMsecs[k], sampleRate));
        line[k].assign(length[k], 0.0f);
        head[k] = line[k].data();
        // 60 dB over the decay time, through the damping's one-pole filter.
        const double loss = std::pow(10.0, -3.0 * double(length[k]) / (kDecaySeconds * sampleRate)) / dampingAt1k;
        feed[k] = float((1.0 - pole) * loss);
    }
    const float hold = float(pole);
    const std::size_t preDelay = std::size_t(samplesOf(kPreDelayMsecs, sampleRate));
    for (std::size_t i = 0; i < total; ++i) {
        const float input = i >= preDelay && i - preDelay < dry.size() ? dry[i - preDelay] : 0.0f;
        float sum = 0.0f, late = 0.0f;
        for (std::size_t k = 0; k < kLines; ++k) {
            // One pass of the line: its loss, and the highs lost a little faster.
            damped[k] = feed[k] * head[k][at[k]] + hold * damped[k];
            sum += damped[k];
            late += (k & 1) ? -damped[k] : damped[k];
        }
        const float mixed = input - sum * (2.0f / kLines);
        for (std::size_t k = 0; k < kLines; ++k) {
            head[k][at[k]] = damped[k] + mixed;
            if (++at[k] == length[k])
                at[k] = 0;
        }
        out[i] += kLateGain * late;
    }

    // A tail cut short of the decay fades out rather than stopping.
    const std::size_t fade = std::min(tail, std::size_t(kFadeSeconds * sampleRate));
    for (std::size_t j = 0; j < fade; ++j) {
        const double x = double(j + 1) / double(fade);
        out[total - fade + j] *= float(0.5 * (1.0 + std::cos(kPi * x)));
    }
    return out;
}

}  // namespace PlatformAcoustics
