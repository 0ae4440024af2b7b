#pragma once
// The building blocks of the platform sounds: noise that is the same on every
// machine, filters that may be retuned every sample, a table sine, values
// that wander slowly, and the ramps every onset and end goes through.

#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDt = 1.0 / kRate;

using Buffer = std::vector<float>;

int samples(double seconds);

// xorshift32: deterministic, so every build writes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed);
    double white();    // uniform in -1..1
    double uniform();  // uniform in 0..1

private:
    uint32_t m_state;
};

// The sine of a phase given in cycles, from a table: the synthesis takes
// some hundred million of them.
struct SineTable {
    static constexpr int kSize = 4096;
    float values[kSize + 1];
    SineTable();
};
extern const SineTable kSineTable;

inline double sineCycles(double cycles)
{
    long long whole = static_cast<long long>(cycles);
    whole -= cycles < static_cast<double>(whole);
    const double x = (cycles - static_cast<double>(whole)) * SineTable::kSize;
    const int i = int(x) & (SineTable::kSize - 1);
    const double f = x - int(x);
    return kSineTable.values[i] + f * (kSineTable.values[i + 1] - kSineTable.values[i]);
}

// 0 at e0, 1 at e1, smooth in between (e1 < e0 makes a falling step).
double smoothstep(double e0, double e1, double x);

// A raised-cosine rise over `length` seconds from `start`: every onset.
double rise(double t, double start, double length);

// A state-variable filter (trapezoidal): low, band and high pass of one
// state, stable when its frequency moves from sample to sample.
class Svf {
public:
    Svf(double hz, double q) { tune(hz, q); }
    void tune(double hz, double q);
    struct Out {
        double low, band, high;
    };
    Out run(double x)
    {
        const double v3 = x - m_ic2;
        const double v1 = m_a1 * m_ic1 + m_a2 * v3;
        const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        m_ic1 = 2 * v1 - m_ic1;
        m_ic2 = 2 * v2 - m_ic2;
        return {v2, v1, x - m_k * v1 - v2};
    }

private:
    double m_a1 = 0, m_a2 = 0, m_a3 = 0, m_k = 1, m_ic1 = 0, m_ic2 = 0;
};

class OnePole {
public:
    explicit OnePole(double hz) { tune(hz); }
    void tune(double hz);
    double low(double x) { return m_y += m_a * (x - m_y); }
    double high(double x) { return x - low(x); }

private:
    double m_a = 0, m_y = 0;
};

// A value that wanders smoothly between about -1 and 1, visiting a new
// random point `rateHz` times a second: what makes a squeal or a gust live.
class Wander {
public:
    Wander(uint32_t seed, double rateHz);
    double next();

private:
    Noise m_noise;
    double m_step, m_pos = 0, m_from, m_to;
};

// Reads a buffer between samples (cubic Hermite): the delay lines of moving
// sources.
inline double readAt(const Buffer& b, double index)
{
    const long i = static_cast<long>(index);
    if (index < 1 || i + 2 >= static_cast<long>(b.size()))
        return 0;
    const double f = index - double(i);
    const float* p = b.data() + i;
    const double y0 = p[-1], y1 = p[0], y2 = p[1], y3 = p[2];
    const double c1 = 0.5 * (y2 - y0);
    const double c2 = y0 - 2.5 * y1 + 2 * y2 - 0.5 * y3;
    const double c3 = 0.5 * (y3 - y0) + 1.5 * (y1 - y2);
    return ((c3 * f + c2) * f + c1) * f + y1;
}

// Zero-phase smoothing: a moving average of `seconds` run twice.
std::vector<double> smoothed(const std::vector<double>& x, double seconds);

}  // namespace soundgen
