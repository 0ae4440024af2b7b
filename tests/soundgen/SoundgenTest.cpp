// The generated platform sounds checked as a listener would, without
// listening: no tone starts or stops within one sample, the passing train's
// pitch falls as it passes, every file the program plays ends in its own
// decay, and the build's files are what the generator makes.

#include "tools/soundgen/Catalogue.h"

#include "core/WaveFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace soundgen;

struct Rendered {
    Layers layers;
    Buffer mix;
};

// The stems the build makes, each with its usual formation.
const std::vector<Stem>& stems()
{
    static const std::vector<Stem> all = [] {
        QString error;
        return readStems(QStringLiteral(QUOREL_TEST_SOURCE_DIR "/data/network/sounds.txt"),
                         QStringLiteral(QUOREL_TEST_SOURCE_DIR "/data/network/fleet.tsv"), &error);
    }();
    return all;
}

// The test program's application object leaves the upper halves of the AVX
// registers in use on x86-64 machines that have them; every SSE instruction
// after that pays for the transition, and the rendering ran three times
// slower (1.76 s of CPU for the passing train against 0.56 s). One
// vzeroupper before rendering clears it.
#if defined(__x86_64__)
__attribute__((target("avx"))) void clearUpperVectorState()
{
    __builtin_ia32_vzeroupper();
}
#endif

void readyToRender()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx"))
        clearUpperVectorState();
#endif
}

// Every file rendered, with its layers, once for the whole program.
const std::map<std::string, Rendered>& renderings()
{
    static const std::map<std::string, Rendered> all = [] {
        readyToRender();
        std::map<std::string, Rendered> out;
        for (const SoundFile& f : catalogue(stems())) {
            Rendered r{f.render(), {}};
            r.mix = levelled(r.layers, f.peak);
            out.emplace(f.name, std::move(r));
        }
        return out;
    }();
    return all;
}

// A single-sample step in a sum of tones shows as a spike of its third
// difference far above what the tones' own partials give around it. The
// signal is taken as silent before and after.
std::optional<double> firstStep(const Buffer& x)
{
    const long n = long(x.size());
    auto at = [&](long i) { return i < 0 || i >= n ? 0.0 : double(x[size_t(i)]); };
    std::vector<double> d3(size_t(n + 3)), energy(size_t(n + 4), 0.0);
    for (long i = 0; i < n + 3; ++i) {
        d3[size_t(i)] = at(i) - 3 * at(i - 1) + 3 * at(i - 2) - at(i - 3);
        energy[size_t(i + 1)] = energy[size_t(i)] + d3[size_t(i)] * d3[size_t(i)];
    }
    constexpr long half = kRate / 100, guard = 4;
    for (long i = 0; i < n + 3; ++i) {
        const double spike = std::fabs(d3[size_t(i)]);
        if (spike < 1e-3)
            continue;
        const long a = std::max(0L, i - half), b = std::min(n + 3, i + half + 1);
        const long ga = std::max(a, i - guard), gb = std::min(b, i + guard + 1);
        const double around = (energy[size_t(b)] - energy[size_t(a)]) - (energy[size_t(gb)] - energy[size_t(ga)]);
        const double rms = std::sqrt(around / double((b - a) - (gb - ga)));
        if (spike > 8 * rms)
            return i * kDt;
    }
    return std::nullopt;
}

// RMS of a stretch of a buffer.
double rms(const Buffer& b, double from, double seconds)
{
    const size_t a = size_t(std::clamp(samples(from), 0, int(b.size())));
    const size_t e = std::min(b.size(), a + size_t(samples(seconds)));
    double sum = 0;
    for (size_t i = a; i < e; ++i)
        sum += double(b[i]) * b[i];
    return e > a ? std::sqrt(sum / double(e - a)) : 0;
}

TEST(GeneratedSounds, NoToneSwitchesOnOrOffWithinASample)
{
    for (const auto& [name, r] : renderings())
        EXPECT_EQ(firstStep(r.layers.tonal), std::nullopt) << name;

    // The check finds what it is for: a tone cut off within a sample under
    // the running train (the old run-in stopped every tone so).
    Buffer cut = renderings().at("igbt_s.wav").layers.tonal;
    for (size_t i = size_t(samples(5.0)); i < size_t(samples(12.995)); ++i)
        cut[i] += float(0.05 * rise(i * kDt, 5.0, 0.1) * std::sin(2 * kPi * 660 * i * kDt));
    const std::optional<double> found = firstStep(cut);
    ASSERT_TRUE(found);
    EXPECT_NEAR(*found, 12.995, 0.001);
    // And a tone switched on within a sample at the file's first sample.
    Buffer on(size_t(samples(1.0)));
    for (size_t i = 0; i < on.size(); ++i)
        on[i] = float(0.1 * std::sin(2 * kPi * 577 * i * kDt + 1.0));
    EXPECT_EQ(firstStep(on), 0.0);
}

// The samples of a 16-bit mono wave file as the build wrote it.
Buffer readWave(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    Buffer out;
    for (qsizetype i = 44; i + 1 < bytes.size(); i += 2)
        out.push_back(float(qint16(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8)) / 32767.0f);
    return out;
}

TEST(GeneratedSounds, EveryFileEndsInADecayingTail)
{
    // The dry files and the ones the program plays.
    int checked = 0;
    for (const QString folder : {QStringLiteral("/Sound/Dry"), QStringLiteral("/Sound")}) {
        const QDir dir(QStringLiteral(QUOREL_TEST_PROGRAM_DIR) + folder);
        for (const QString& file : dir.entryList({QStringLiteral("*.wav")}, QDir::Files)) {
            const Buffer x = readWave(dir.filePath(file));
            const std::string name = (folder + QLatin1Char('/') + file).toStdString();
            ASSERT_GT(x.size(), size_t(kRate)) << name;
            ++checked;
            const double length = x.size() * kDt;
            double loudest = 0;
            for (double t = 0; t + 0.1 <= length; t += 0.1)
                loudest = std::max(loudest, rms(x, t, 0.1));
            // The last half second falls block by block (or is already 60 dB
            // down) and ends 40 dB down, on a last sample at the edge of
            // hearing.
            double previous = rms(x, length - 0.6, 0.1);
            for (double t = length - 0.5; t < length - 0.05; t += 0.1) {
                const double now = rms(x, t, 0.1);
                if (now > loudest * 1e-3)
                    EXPECT_LE(now, previous * 1.12) << name << " at " << t << " s";
                previous = now;
            }
            EXPECT_LT(previous, loudest * 0.01) << name;
            EXPECT_LT(std::fabs(x.back()), 1e-3) << name;
        }
    }
    EXPECT_EQ(checked, 2 * int(catalogue(stems()).size()));
}

// The frequency of the strongest partial between lo and hi Hz in a stretch
// (Hann window, 1 Hz steps).
double strongestPartial(const Buffer& b, double from, double seconds, double lo, double hi)
{
    const size_t a = size_t(samples(from)), n = size_t(samples(seconds));
    std::vector<double> w(n);
    for (size_t i = 0; i < n; ++i)
        w[i] = b[a + i] * (0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(n - 1)));
    double best = 0, bestHz = 0;
    for (double hz = lo; hz <= hi; hz += 1) {
        // Goertzel.
        const double c = 2 * std::cos(2 * kPi * hz / kRate);
        double s1 = 0, s2 = 0;
        for (double v : w) {
            const double s0 = v + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        if (power > best) {
            best = power;
            bestHz = hz;
        }
    }
    return bestHz;
}

TEST(GeneratedSounds, ThePassingTrainsPitchFallsAsItPasses)
{
    const Buffer x = readWave(QStringLiteral(QUOREL_TEST_PROGRAM_DIR "/Sound/Dry/exp.wav"));
    ASSERT_FALSE(x.empty());
    // The loudest moment, over half-second stretches.
    double loudestAt = 0, loudest = 0;
    for (double t = 0; t + 0.5 <= x.size() * kDt; t += 0.1) {
        const double level = rms(x, t, 0.5);
        if (level > loudest) {
            loudest = level;
            loudestAt = t + 0.25;
        }
    }
    // The drive's strongest partial well before and well after it: heard
    // from a train coming on, then from one going away.
    const double before = strongestPartial(x, loudestAt - 7.0, 0.5, 400, 2500);
    const double after = strongestPartial(x, loudestAt + 6.5, 0.5, 400, 2500);
    RecordProperty("before_hz", std::to_string(before));
    RecordProperty("after_hz", std::to_string(after));
    EXPECT_GT(after, before * 0.75) << before << " Hz, then " << after << " Hz; loudest at " << loudestAt << " s";
    EXPECT_LT(after, before * 0.95) << before << " Hz, then " << after << " Hz; loudest at " << loudestAt << " s";
}

TEST(GeneratedSounds, TheBuildWritesWhatTheGeneratorMakes)
{
    // The dry file in the program folder, sample for sample: the generator
    // is deterministic and the build runs it.
    QFile f(QStringLiteral(QUOREL_TEST_PROGRAM_DIR "/Sound/Dry/exp.wav"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    SoundFile exp;
    for (const SoundFile& f : catalogue(stems()))
        if (f.name == "exp.wav")
            exp = f;
    ASSERT_TRUE(exp.render);
    readyToRender();
    Layers layers = exp.render();
    const Buffer made = levelled(layers, exp.peak);
    EXPECT_TRUE(written == WaveFile::mono16Bytes(pcm16(made), kRate));
}

}  // namespace
