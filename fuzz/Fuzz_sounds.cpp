// The sound files the players open, on arbitrary bytes: the clip's length
// that times the end notice when there is no audio device, the level
// normalising of a rendered announcement in place, the samples read for the
// platform's acoustics, and the speech cache's look-up of a stored rendering
// (kept when whole, dropped otherwise). Any bytes give a length or -1, a
// normalised file or false, never a crash, a hang or a damaged file.

#include "core/WaveFile.h"
#include "hosts/real/RealMediaDevice.h"
#include "hosts/real/SpeechCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

QByteArray read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    // Destroyed at exit, so that the folder goes with the run.
    static QTemporaryDir folder;
    static SpeechCache* cache = new SpeechCache(folder.filePath(QStringLiteral("cache")), 1 << 20);
    Q_UNUSED(app)
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString clip = folder.filePath(QStringLiteral("clip.wav"));
    write(clip, bytes);

    // A length is what the file holds at one byte a second at most.
    const qint64 length = WaveFile::lengthMsecs(clip);
    if (length < -1 || length > qint64(size) * 1000)
        std::abort();

    // The silent device times its end notice by that length.
    {
        RealMediaDevice device(RealMediaDevice::Output::Silent);
        device.open(clip);
        device.play();
        device.stop();
        device.close();
    }

    // Normalising changes samples only: the same size, the same length.
    if (WaveFile::normaliseFile(clip, WaveFile::kSpeechPeak)) {
        const QByteArray after = read(clip);
        if (after.size() != bytes.size() || WaveFile::lengthMsecs(clip) != length)
            std::abort();
    } else if (read(clip) != bytes) {
        std::abort();  // a file it refuses stays as it was
    }

    // Cutting a rendering's quiet never makes it bigger (beyond a plain header).
    if (WaveFile::trimSilenceFile(clip, 40, 250) && read(clip).size() > bytes.size() + 44)
        std::abort();

    // A stored rendering is found again when it is a whole wave file, and
    // dropped from the cache otherwise.
    const QString stored = cache->pathFor(QStringLiteral("voice"), QStringLiteral("text"));
    write(stored, bytes);
    const bool whole = WaveFile::isWhole(stored);
    const QString found = cache->lookup(QStringLiteral("voice"), QStringLiteral("text"));
    if (found.isEmpty() == whole || QFile::exists(stored) != whole)
        std::abort();

    // The samples of a mono file, or false; never more than the file holds.
    QVector<qint16> samples;
    int rate = 0;
    write(clip, bytes);
    if (WaveFile::readMono16(clip, samples, rate) && (samples.size() * 2 > qsizetype(size) || rate <= 0))
        std::abort();
    return 0;
}
