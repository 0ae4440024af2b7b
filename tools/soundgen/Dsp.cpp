#include "tools/soundgen/Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

int samples(double seconds)
{
    return int(std::lround(seconds * kRate));
}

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
    return m_state * (1.0 / 4294967296.0);
}

double Noise::white()
{
    return 2.0 * uniform() - 1.0;
}

SineTable::SineTable()
{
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
    const long n = long(x.size());
    const long half = std::max(1L, long(seconds * kRate / 2));
    std::vector<double> a = x, out(x.size());
    for (int pass = 0; pass < 2; ++pass) {
        // A running sum over the window, the ends held at their values.
        auto at = [&](long i) { return a[size_t(std::clamp(i, 0L, n - 1))]; };
        double sum = 0;
        for (long i = -half; i <= half; ++i)
            sum += at(i);
        for (long i = 0; i < n; ++i) {
            out[size_t(i)] = sum / double(2 * half + 1);
            sum += at(i + half + 1) - at(i - half);
        }
        a.swap(out);
    }
    return a;
}

}  // namespace soundgen
