/*
 * Implements the shared building blocks: sample counts, seeded xorshift noise, the sine table,
 * ramps, filter coefficients, wandering values and zero-phase smoothing.
 */
#include "tools/soundgen/Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

int samples(double seconds)
{
    // Rounded to the nearest sample: 0.5 s gives 22050.
    return int(std::lround(seconds * kRate));
}

// A zero state would stay zero under xorshift, so seed 0 is replaced by a fixed nonzero value.
Noise::Noise(uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u)
{
    // The first values of a small seed are small: stir them away.
    for (int i = 0; i < 8; ++i)
        uniform();
}

double Noise::uniform()
{
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // Dividing by 2^32 keeps the result in 0 ≤ u < 1.
    return m_state * (1.0 / 4294967296.0);
}

double Noise::white()
{
    return 2.0 * uniform() - 1.0;
}

SineTable::SineTable()
{
    // kSize + 1 entries, so sineCycles can interpolate from the last index without wrapping.
    for (int i = 0; i <= kSize; ++i)
        values[i] = float(std::sin(2 * kPi * i / kSize));
}

const SineTable kSineTable;

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double rise(double t, double start, double length)
{
    if (t <= start)
        return 0;
    if (t >= start + length)
        return 1;
    return 0.5 - 0.5 * std::cos(kPi * (t - start) / length);
}

void Svf::tune(double hz, double q)
{
    // Clamping to 5 Hz .. 0.45 × kRate keeps the tangent finite below the Nyquist frequency.
    const double g = std::tan(kPi * std::clamp(hz, 5.0, 0.45 * kRate) / kRate);
    m_k = 1.0 / q;
    m_a1 = 1.0 / (1.0 + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

void OnePole::tune(double hz)
{
    m_a = 1.0 - std::exp(-2 * kPi * hz / kRate);
}

Wander::Wander(uint32_t seed, double rateHz) : m_noise(seed), m_step(rateHz / kRate)
{
    m_from = m_noise.white();
    m_to = m_noise.white();
}

double Wander::next()
{
    m_pos += m_step;
    // Each time the position passes 1, the old target becomes the start and a new random target is
    // drawn. Between them the value follows a smoothstep curve.
    if (m_pos >= 1) {
        m_pos -= 1;
        m_from = m_to;
        m_to = m_noise.white();
    }
    const double s = m_pos * m_pos * (3 - 2 * m_pos);
    return m_from + s * (m_to - m_from);
}

std::vector<double> smoothed(const std::vector<double>& x, double seconds)
{
    if (x.empty())
        return x;
    const size_t n = x.size();
    // At least one sample each side: the window is 2 × half + 1 samples wide.
    const size_t half = std::max<size_t>(1, size_t(seconds * kRate / 2));
    const double width = double(2 * half + 1);
    // The ends held at their values beyond the buffer.
    std::vector<double> padded(n + 2 * half + 1);
    std::vector<double> a = x;
    for (int pass = 0; pass < 2; ++pass) {
        std::fill(padded.begin(), padded.begin() + long(half), a.front());
        std::copy(a.begin(), a.end(), padded.begin() + long(half));
        std::fill(padded.begin() + long(half + n), padded.end(), a.back());
        double sum = 0;
        for (size_t i = 0; i < 2 * half + 1; ++i)
            sum += padded[i];
        for (size_t i = 0; i < n; ++i) {
            a[i] = sum / width;
            // The running sum slides by one sample, with the index clamped at the padded end. Two
            // box passes weight the window as a triangle.
            sum += padded[i + 2 * half + 1 < padded.size() ? i + 2 * half + 1 : padded.size() - 1] - padded[i];
        }
    }
    return a;
}

}  // namespace soundgen
