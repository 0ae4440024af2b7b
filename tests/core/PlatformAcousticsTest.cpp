#include "core/PlatformAcoustics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<float> sine(double hz, int rate, double seconds)
{
    std::vector<float> s(size_t(rate * seconds));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(0.5 * std::sin(2 * kPi * hz * double(i) / rate));
    return s;
}

double rms(const std::vector<float>& s, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

// The time the energy still to come takes to fall from -5 to -35 dB,
// doubled: the decay to -60 dB (Schroeder's backward integration).
double decaySeconds(const std::vector<float>& response, int rate, size_t from)
{
    std::vector<double> left(response.size() + 1, 0.0);
    for (size_t i = response.size(); i-- > 0;)
        left[i] = left[i + 1] + double(response[i]) * response[i];
    double at5 = -1, at35 = -1;
    for (size_t i = from; i < response.size(); ++i) {
        const double db = 10 * std::log10(left[i] / left[from]);
        if (at5 < 0 && db < -5)
            at5 = double(i) / rate;
        if (db < -35) {
            at35 = double(i) / rate;
            break;
        }
    }
    return 2 * (at35 - at5);
}

// The loudspeaker carries speech, not the rumble below it nor the hiss above.
TEST(PlatformAcousticsTest, TheLoudspeakersBand)
{
    for (int rate : {48000, 32000, 22050}) {
        const struct {
            double hz;
            double lowestDb, highestDb;
        } cases[] = {{80, -100, -20}, {1000, -1, 1}, {3000, -1.5, 1}};
        for (const auto& c : cases) {
            std::vector<float> s = sine(c.hz, rate, 1.0);
            const double before = rms(s, s.size() / 2, s.size());
            PlatformAcoustics::throughLoudspeaker(s, rate);
            const double db = 20 * std::log10(rms(s, s.size() / 2, s.size()) / before);
            EXPECT_GE(db, c.lowestDb) << rate << " Hz rate, " << c.hz << " Hz";
            EXPECT_LE(db, c.highestDb) << rate << " Hz rate, " << c.hz << " Hz";
        }
    }
    std::vector<float> high = sine(10000, 48000, 1.0);
    PlatformAcoustics::throughLoudspeaker(high, 48000);
    EXPECT_LT(20 * std::log10(rms(high, 24000, 48000) / (0.5 / std::sqrt(2.0))), -12);
}

// An impulse on the platform: the direct sound, reflections within the
// first 80 ms, and a tail that decays by 60 dB in about 1.5 s and ends
// without a step.
TEST(PlatformAcousticsTest, TheRoomsReverberation)
{
    const int rate = 48000;
    std::vector<float> click(1, 1.0f);
    const std::vector<float> response = PlatformAcoustics::reverberate(click, rate, 2.0);
    ASSERT_EQ(response.size(), size_t(1 + 2 * rate));
    EXPECT_FLOAT_EQ(response[0], 1.0f);
    int reflections = 0;
    for (size_t i = 1; i < size_t(rate * 0.08); ++i)
        reflections += std::abs(response[i]) > 0.05f;
    EXPECT_GE(reflections, 6);
    EXPECT_NEAR(decaySeconds(response, rate, rate / 10), PlatformAcoustics::kDecaySeconds, 0.25);
    EXPECT_EQ(response.back(), 0.0f);

    // Decaying all the while: each quarter second of the tail is quieter.
    std::mt19937 random(1);
    std::normal_distribution<float> noise(0, 0.1f);
    std::vector<float> burst(rate / 2);
    for (float& v : burst)
        v = noise(random);
    const std::vector<float> heard = PlatformAcoustics::reverberate(burst, rate);
    ASSERT_EQ(heard.size(), burst.size() + size_t(rate * PlatformAcoustics::kDecaySeconds));
    double previous = rms(heard, burst.size(), burst.size() + rate / 4);
    EXPECT_GT(previous, 0.01) << "the room rings on after the sound";
    for (size_t from = burst.size() + rate / 4; from + rate / 4 <= heard.size(); from += rate / 4) {
        const double now = rms(heard, from, from + rate / 4);
        EXPECT_LT(now, previous * 0.6) << from;
        previous = now;
    }
    EXPECT_EQ(PlatformAcoustics::reverberate(burst, rate), heard) << "the same every time";
}

// A short tail, as between two sentences: it fades to nothing, no step.
TEST(PlatformAcousticsTest, AShortTailFadesOut)
{
    const int rate = 22050;
    const std::vector<float> tone = sine(500, rate, 0.5);
    const std::vector<float> heard = PlatformAcoustics::reverberate(tone, rate, 0.15);
    ASSERT_EQ(heard.size(), tone.size() + size_t(0.15 * rate));
    EXPECT_EQ(heard.back(), 0.0f);
    float step = 0;
    for (size_t i = tone.size(); i + 1 < heard.size(); ++i)
        step = std::max(step, std::abs(heard[i + 1] - heard[i]));
    EXPECT_LT(step, 0.1f);
    EXPECT_TRUE(PlatformAcoustics::reverberate({}, rate, 0).empty());
}

}  // namespace
