// quorel-soundgen: synthesises the platform sounds of the program folder's
// Sound folder from the physics of a train (see Catalogue.h): run-in and
// departure per SOUND stem, the passing train, the door sounds and the
// departure melodies. Deterministic: the same files on every build.

#include "tools/soundgen/Catalogue.h"

#include "core/PlatformAcoustics.h"
#include "core/WaveFile.h"

#include <QDir>
#include <QString>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using soundgen::Buffer;

// How long a sound that keeps its length fades at its end.
constexpr double kFadeSeconds = 0.3;

// The one place where a generated sound becomes what the platform hears:
// every file of the Sound folder passes here, the dry sound having been kept
// apart first. The platform's room (core/PlatformAcoustics, the one the
// announcements are heard in) at the file's own peak level, so that the
// switch between the two changes the sound and not its loudness.
Buffer heardOnPlatform(const Buffer& dry, const soundgen::SoundFile& file)
{
    Buffer wet = PlatformAcoustics::reverberate(dry, soundgen::kRate,
                                                file.keepsLength ? 0.0 : PlatformAcoustics::kDecaySeconds);
    if (file.keepsLength) {
        // The room's ring at the sound's end fades out within it.
        const size_t fade = std::min(wet.size(), size_t(kFadeSeconds * soundgen::kRate));
        for (size_t j = 0; j < fade; ++j) {
            const double x = double(j + 1) / double(fade);
            wet[wet.size() - fade + j] *= float(0.5 * (1.0 + std::cos(soundgen::kPi * x)));
        }
    }
    float dryPeak = 0, wetPeak = 0;
    for (float v : dry)
        dryPeak = std::max(dryPeak, std::fabs(v));
    for (float v : wet)
        wetPeak = std::max(wetPeak, std::fabs(v));
    if (wetPeak > 0)
        for (float& v : wet)
            v *= dryPeak / wetPeak;
    return wet;
}

bool write(const QString& path, const Buffer& b)
{
    return WaveFile::writeMono16(path, soundgen::pcm16(b), soundgen::kRate);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string stemsPath, fleetPath, outDir, dryDir, stamp;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (k == "--stems")
            stemsPath = argv[i + 1];
        else if (k == "--fleet")
            fleetPath = argv[i + 1];
        else if (k == "--out")
            outDir = argv[i + 1];
        else if (k == "--dry")
            dryDir = argv[i + 1];
        else if (k == "--stamp")
            stamp = argv[i + 1];
    }
    if (stemsPath.empty() || fleetPath.empty() || outDir.empty()) {
        std::cerr << "usage: quorel-soundgen --stems sounds.txt --fleet fleet.tsv --out DIR [--dry DRY_DIR] "
                     "[--stamp FILE]\n";
        return 2;
    }
    QString error;
    const std::vector<soundgen::Stem> stems = soundgen::readStems(QString::fromStdString(stemsPath),
                                                                  QString::fromStdString(fleetPath), &error);
    if (stems.empty()) {
        std::cerr << error.toStdString() << "\n";
        return 1;
    }

    const QDir out(QString::fromStdString(outDir));
    const QDir dry(QString::fromStdString(dryDir));
    if (!dryDir.empty() && !dry.mkpath(QStringLiteral("."))) {
        std::cerr << "cannot make " << dryDir << "\n";
        return 1;
    }
    bool ok = true;
    for (const soundgen::SoundFile& file : soundgen::catalogue(stems)) {
        soundgen::Layers layers = file.render();
        const Buffer sound = soundgen::levelled(layers, file.peak);
        const QString name = QString::fromStdString(file.name);
        if (!dryDir.empty())
            ok &= write(dry.filePath(name), sound);
        ok &= write(out.filePath(name), heardOnPlatform(sound, file));
    }
    if (!ok) {
        std::cerr << "cannot write the sounds into " << outDir << "\n";
        return 1;
    }
    if (!stamp.empty())
        std::ofstream(stamp) << stems.size() << " stems\n";
    return 0;
}
