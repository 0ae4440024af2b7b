/*
 * Builds the list of output sound files and how each one is made. readStems pairs every stem named
 * in the stem list with a typical formation taken from the fleet. catalogue then attaches to each
 * file name a peak level and a render closure for a run-in, departure, passing or door scene.
 * Nothing is synthesised until a closure runs. Its Layers then go through levelled to reach the
 * file's peak and through pcm16 to become 16-bit samples.
 */
#include "tools/soundgen/Catalogue.h"

#include "tools/soundgen/DoorSounds.h"
#include "tools/soundgen/Motion.h"

#include "tools/fleet/Fleet.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Trains come in out of hearing and leave out of it; the first and last
// moments of any file rise from and fall to silence.
void easeEnds(Layers& l, double in, double out)
{
    const size_t n = l.size();
    for (size_t i = 0; i < n; ++i) {
        // fromStart and toEnd are seconds from the first and to the last sample. The gain is the
        // product of both rises, so a file shorter than in + out never reaches full level.
        const double fromStart = i * kDt, toEnd = (n - 1 - i) * kDt;
        const double g = rise(fromStart, 0, in) * rise(toEnd, 0, out);
        if (g < 1) {
            l.tonal[i] *= float(g);
            l.other[i] *= float(g);
        }
    }
}

// Ends a motion: its sound is over.
void cut(Motion& m, double seconds)
{
    // Only shortens: a motion already shorter than `seconds` keeps its length, and all three
    // tracks are resized together so they stay the same size.
    const size_t n = std::min(m.size(), size_t(samples(seconds)));
    m.speed.resize(n);
    m.front.resize(n);
    m.effort.resize(n);
}

// The passing trains are the rapid services' ten cars of twenty metres.
const Formation kPassingFormation{10, 20};

}  // namespace

std::vector<Stem> readStems(const QString& stemsPath, const QString& fleetPath, QString* error)
{
    QFile f(stemsPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = stemsPath + QStringLiteral(": ") + f.errorString();
        return {};
    }
    // readFleet reports failure through `error`, so the string is checked rather than the returned
    // list; an empty fleet without an error still goes on.
    const QList<fleet::Train> trains = fleet::readFleet(fleetPath, error);
    if (!error->isEmpty())
        return {};
    std::vector<Stem> stems;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        std::vector<Formation> formations;
        // Every train using this stem adds its formation, duplicates included, so a common
        // formation weighs more in the median.
        for (const fleet::Train& t : trains)
            if (t.sound == line)
                formations.push_back({t.cars, t.carMetres});
        std::sort(formations.begin(), formations.end(),
                  [](const Formation& a, const Formation& b) { return a.metres() < b.metres(); });
        // (size - 1) / 2 takes the lower middle of an even count: with four sorted formations it
        // picks index 1, with three also index 1. A stem no train uses falls back to ten cars of
        // twenty metres.
        Stem stem{line.toStdString(), formations.empty() ? Formation{10, 20} : formations[(formations.size() - 1) / 2]};
        stems.push_back(stem);
    }
    // The empty vector is still returned; the caller must look at `error`.
    if (stems.empty())
        *error = stemsPath + QStringLiteral(": no sound stems");
    return stems;
}

Layers runIn(const TrainSound& train)
{
    const double length = train.formation.metres();
    // The halt knock and air bursts are placed relative to haltAt, so they stay on the stop
    // whatever the train's length.
    const double haltAt = typicalHaltAt(length);
    Layers l = hearTrain(train, runInMotion(length, haltAt, haltAt + 4.0));
    // The halt: the car bodies settle on their springs, then the brake
    // cylinders vent, the second car a moment later.
    addKnock(l.other, haltAt + 0.03, 46, 0.35, 0.08, train.seed + 1);
    addAir(l.other, haltAt + 0.8, 0.32, 0.42, 3600, train.seed + 2);
    addAir(l.other, haltAt + 1.7, 0.13, 0.3, 4300, train.seed + 3);
    // A slow 0.3 s fade-in as the train comes into hearing, and only 0.02 s at the end.
    easeEnds(l, 0.3, 0.02);
    return l;
}

Layers departure(const TrainSound& train)
{
    const double length = train.formation.metres();
    Motion m = departureMotion(length, 60);
    // The file keeps 0.5 s after secondsUntilGone.
    cut(m, secondsUntilGone(m) + 0.5);
    // The inverters gate on as the brakes let go, not before the first sample.
    for (size_t i = 0; i < m.size(); ++i)
        m.effort[i] *= rise(i * kDt, 0.05, 0.3);
    Layers l = hearTrain(train, m);
    addAir(l.other, 0.0, 0.24, 0.16, 3000, train.seed + 1);
    addKnock(l.other, 0.35, 55, 0.12, 0.05, train.seed + 2);
    easeEnds(l, 0.02, 0.02);
    return l;
}

Layers passing()
{
    // Fixed IGBT drive, passing formation and seed 99, independent of the stems read.
    const TrainSound train{DriveKind::Igbt, kPassingFormation, 99};
    const double length = train.formation.metres();
    const double passAt = typicalPassAt(length);
    Motion m = passingMotion(length, passAt, 90);
    cut(m, secondsUntilGone(m) + 0.5);
    Layers l = hearTrain(train, m);
    easeEnds(l, 0.3, 0.02);
    return l;
}

Buffer levelled(Layers& layers, double peak)
{
    Buffer mix(layers.size());
    float loudest = 0;
    // The tonal and other layers are summed here to find the loudest sample of the actual mix.
    for (size_t i = 0; i < mix.size(); ++i) {
        mix[i] = layers.tonal[i] + layers.other[i];
        loudest = std::max(loudest, std::fabs(mix[i]));
    }
    // A silent mix is left unscaled, which avoids dividing by zero. Otherwise, with loudest 1.58
    // and peak 0.79, every layer is multiplied by 0.5.
    if (loudest > 0) {
        const float g = float(peak / loudest);
        for (size_t i = 0; i < mix.size(); ++i) {
            mix[i] *= g;
            layers.tonal[i] *= g;
            layers.other[i] *= g;
        }
    }
    return mix;
}

QVector<qint16> pcm16(const Buffer& b)
{
    QVector<qint16> out(qsizetype(b.size()));
    for (size_t i = 0; i < b.size(); ++i)
        out[qsizetype(i)] = qint16(std::lround(std::clamp(b[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

std::vector<SoundFile> catalogue(const std::vector<Stem>& stems)
{
    constexpr double kTrainPeak = 0.79, kDoorPeak = 0.63;
    std::vector<SoundFile> files;
    // Seeds advance by two per stem, so every stem's arrival and departure get their own
    // repeatable noise.
    uint32_t seed = 1;
    for (const Stem& stem : stems) {
        const TrainSound train{driveForStem(stem.name), stem.formation, seed};
        const TrainSound leaving{driveForStem(stem.name), stem.formation, seed + 1};
        seed += 2;
        // The closures capture the TrainSound by value, so rendering later does not depend on
        // `stems` still existing.
        files.push_back({stem.name + "_s.wav", kTrainPeak, [train] { return runIn(train); }});
        files.push_back({stem.name + "_r.wav", kTrainPeak, [leaving] { return departure(leaving); }});
    }
    files.push_back({"exp.wav", kTrainPeak, [] { return passing(); }});
    // Slots 0..3 are written with 1-based names, open1..open4 and close1..close4.
    for (int slot = 0; slot < 4; ++slot) {
        files.push_back({"open" + std::to_string(slot + 1) + ".wav", kDoorPeak, [slot] { return doorsOpening(slot); }});
        files.push_back({"close" + std::to_string(slot + 1) + ".wav", kDoorPeak, [slot] { return doorsClosing(slot); }});
    }
    return files;
}

}  // namespace soundgen
