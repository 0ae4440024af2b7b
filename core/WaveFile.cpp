// The RIFF wave files of the program: read for their length, levelled and
// trimmed in place, written as 16-bit mono PCM. Every field is little-endian
// whatever the host's byte order.
#include "core/WaveFile.h"

#include "core/CheckedSave.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace WaveFile {

// Reads only the 12-byte RIFF header and the chunk headers, never the samples. A data chunk that
// comes before any fmt chunk gives -1.
qint64 lengthMsecs(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return -1;
    quint32 byteRate = 0;
    // Walk the chunks; the data chunk's size may be a streaming writer's
    // placeholder, so it is capped by what the file holds.
    while (!f.atEnd()) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8)
            return -1;
        // The size is taken unsigned and widened to 64 bits, so a size near 4 GiB stays positive.
        const qint64 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        // RIFF pads odd-sized chunks to an even length: a 17-byte chunk takes 18 bytes.
        const qint64 padded = size + (size & 1);
        if (chunk.startsWith("fmt ")) {
            // Only the fixed part is read: a chunk may claim gigabytes.
            const QByteArray fmt = f.read(16);
            if (size < 16 || fmt.size() < 16)
                return -1;
            byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
            // An 18-byte fmt chunk skips its 2 extra bytes here, which leaves the file at the next
            // chunk header.
            f.skip(padded - 16);
        } else if (chunk.startsWith("data")) {
            if (byteRate == 0)
                return -1;
            // A size that claims more than the file holds is cut to the bytes that follow the
            // header.
            const qint64 bytes = std::min<qint64>(size, f.size() - f.pos());
            // 16 kHz mono 16-bit has a byte rate of 32000; 48000 data bytes give 48000 * 1000 /
            // 32000 = 1500 ms.
            return bytes * 1000 / byteRate;
        } else {
            f.skip(padded);
        }
    }
    // Running out of chunks without reaching a data chunk means the file is not a wave file here.
    return -1;
}

void normalise(QVector<qint16>& samples, double peak)
{
    // Takes the largest magnitude; -32768 counts as 32768.
    int loudest = 0;
    for (qint16 s : samples)
        loudest = std::max(loudest, std::abs(int(s)));
    // Pure silence would divide by zero, so it is left unchanged.
    if (loudest == 0)
        return;
    // With peak 0.71 and loudest 16000, the gain is about 1.454, and 16000 becomes 23265.
    const double gain = peak * 32767.0 / loudest;
    // The clamp keeps a gain from a peak above 1 within 16-bit range.
    for (qint16& s : samples)
        s = qint16(std::clamp(std::lround(s * gain), -32768L, 32767L));
}

// Works on the whole file in memory. The fmt chunk must come before data and must say PCM (format
// 1) with 16 bits; other formats give false.
bool normaliseFile(const QString& path, double peak)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.readAll();
    f.close();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    qsizetype pos = 12;
    bool pcm16 = false;
    while (pos + 8 <= bytes.size()) {
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        const qsizetype body = pos + 8;
        // The format's fields must be in the file, not only claimed by its size.
        if (bytes.mid(pos, 4) == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            // Reads the format tag at offset 0 and the bits per sample at offset 14. The channel
            // count is not checked, because interleaved 16-bit samples scale the same.
            pcm16 = qFromLittleEndian<quint16>(bytes.constData() + body) == 1
                && qFromLittleEndian<quint16>(bytes.constData() + body + 14) == 16;
        } else if (bytes.mid(pos, 4) == "data") {
            if (!pcm16)
                return false;
            // Counts whole 16-bit samples in the bytes actually present; an odd trailing byte is
            // left as it is.
            const qsizetype count = (std::min<qsizetype>(size, bytes.size() - body)) / 2;
            QVector<qint16> samples(count);
            for (qsizetype i = 0; i < count; ++i)
                samples[i] = qFromLittleEndian<qint16>(bytes.constData() + body + 2 * i);
            normalise(samples, peak);
            for (qsizetype i = 0; i < count; ++i)
                qToLittleEndian<qint16>(samples[i], bytes.data() + body + 2 * i);
            // Only the data bytes changed; every other chunk is written back as it was read.
            return saveWhole(path, bytes);
        }
        // Odd-sized chunks take one pad byte, as in lengthMsecs.
        pos = body + size + (size & 1);
    }
    return false;
}

bool trimSilenceFile(const QString& path, int keepLeadMsecs, int keepTailMsecs)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    f.close();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    qsizetype pos = 12;
    bool mono16 = false;
    quint32 rate = 0;
    while (pos + 8 <= bytes.size()) {
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        const qsizetype body = pos + 8;
        if (bytes.mid(pos, 4) == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            mono16 = qFromLittleEndian<quint16>(bytes.constData() + body) == 1
                && qFromLittleEndian<quint16>(bytes.constData() + body + 2) == 1
                && qFromLittleEndian<quint16>(bytes.constData() + body + 14) == 16;
            rate = qFromLittleEndian<quint32>(bytes.constData() + body + 4);
        } else if (bytes.mid(pos, 4) == "data") {
            // Anything but mono 16-bit PCM at up to 384 kHz counts as done and is left untouched,
            // so the caller sees true.
            if (!mono16 || rate == 0 || rate > 384000)
                return true;
            // Counts whole samples present, capped like normaliseFile.
            const qsizetype count = (std::min<qsizetype>(size, bytes.size() - body)) / 2;
            auto at = [&](qsizetype i) {
                return std::abs(int(qFromLittleEndian<qint16>(bytes.constData() + body + 2 * i)));
            };
            // Quiet: below 1 % of full scale.
            constexpr int kQuiet = 328;
            qsizetype first = 0;
            // Finds the first sample at or above 1 % of full scale, scanning from the start.
            while (first < count && at(first) < kQuiet)
                ++first;
            // A rendering that is quiet throughout is kept whole.
            if (first == count)
                return true;
            qsizetype last = count - 1;
            // Stops at first, so a single loud sample leaves first == last.
            while (last > first && at(last) < kQuiet)
                --last;
            // At 16000 Hz with 100 ms kept, the keep is 1600 samples: a first loud sample at 8000
            // puts from at 6400. The result never goes below 0.
            const qsizetype from = std::max<qsizetype>(0, first - qsizetype(rate) * keepLeadMsecs / 1000);
            const qsizetype to = std::min<qsizetype>(count, last + 1 + qsizetype(rate) * keepTailMsecs / 1000);
            // When the margins already reach both ends there is nothing to cut, and the file is
            // not rewritten.
            if (from == 0 && to == count)
                return true;
            QVector<qint16> samples(to - from);
            for (qsizetype i = from; i < to; ++i)
                samples[i - from] = qFromLittleEndian<qint16>(bytes.constData() + body + 2 * i);
            // Writes a fresh 44-byte mono file, so any chunks besides fmt and data are dropped.
            return writeMono16(path, samples, int(rate));
        }
        pos = body + size + (size & 1);
    }
    return false;
}

// Builds the canonical 44-byte header: 12 bytes of RIFF/WAVE, a 24-byte fmt chunk and the 8-byte
// data header.
QByteArray mono16Bytes(const QVector<qint16>& samples, int sampleRate)
{
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray bytes(44 + qsizetype(dataBytes), Qt::Uninitialized);
    char* p = bytes.data();
    auto tag = [&](const char* fourCC) {
        std::memcpy(p, fourCC, 4);
        p += 4;
    };
    auto u32 = [&](quint32 v) {
        qToLittleEndian<quint32>(v, p);
        p += 4;
    };
    auto u16 = [&](quint16 v) {
        qToLittleEndian<quint16>(v, p);
        p += 2;
    };
    tag("RIFF");
    // The RIFF size leaves out the 8 bytes of "RIFF" and the size itself: 1000 samples give 2000
    // data bytes and 2036 here, in a 2044-byte file.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(quint32(sampleRate));
    // The byte rate is rate times 2 bytes per mono 16-bit frame, and the block align below is 2.
    u32(quint32(sampleRate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    // Writing the two's-complement bit pattern as unsigned keeps negative samples exact.
    for (qint16 s : samples)
        u16(quint16(s));
    return bytes;
}

bool writeMono16(const QString& path, const QVector<qint16>& samples, int sampleRate)
{
    return saveWhole(path, mono16Bytes(samples, sampleRate));
}

}  // namespace WaveFile

namespace WaveFile {

namespace {

// The format and the data of a PCM wave file's bytes; false when the fmt
// chunk is missing or short or no data chunk follows it.
struct Layout {
    // Fields of the fmt chunk, kept as read; isWhole and readMono16 each decide which values they
    // accept.
    quint16 format = 0, channels = 0, bits = 0, blockAlign = 0;
    quint32 rate = 0;
    quint32 riffSize = 0;
    qsizetype dataAt = -1;
    qint64 dataSize = 0;
};

// Returns at the first data chunk after an fmt chunk. A short fmt chunk, or a data chunk before
// any fmt, gives false.
bool layoutOf(const QByteArray& bytes, Layout& out)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    // The size claimed in the RIFF header, which isWhole compares with the file's real size.
    out.riffSize = qFromLittleEndian<quint32>(bytes.constData() + 4);
    qsizetype pos = 12;
    bool haveFormat = false;
    while (pos + 8 <= bytes.size()) {
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        const qsizetype body = pos + 8;
        if (bytes.mid(pos, 4) == "fmt ") {
            if (size < 16 || body + 16 > bytes.size())
                return false;
            out.format = qFromLittleEndian<quint16>(bytes.constData() + body);
            out.channels = qFromLittleEndian<quint16>(bytes.constData() + body + 2);
            out.rate = qFromLittleEndian<quint32>(bytes.constData() + body + 4);
            out.blockAlign = qFromLittleEndian<quint16>(bytes.constData() + body + 12);
            out.bits = qFromLittleEndian<quint16>(bytes.constData() + body + 14);
            haveFormat = true;
        } else if (bytes.mid(pos, 4) == "data") {
            if (!haveFormat)
                return false;
            // The data offset and the claimed size are not checked against the buffer here; each
            // caller caps or compares them.
            out.dataAt = body;
            out.dataSize = size;
            return true;
        }
        // Widening to 64 bits keeps a huge claimed size from wrapping the offset.
        pos = body + qint64(size) + (size & 1);
    }
    return false;
}

}  // namespace

// Accepts exactly what trimSilenceFile edits: PCM, mono, 16-bit, 1 to 384000 Hz. On false the
// outputs may be left unchanged.
bool readMono16(const QString& path, QVector<qint16>& samples, int& sampleRate)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    Layout layout;
    if (!layoutOf(bytes, layout) || layout.format != 1 || layout.channels != 1 || layout.bits != 16 || layout.rate == 0
        || layout.rate > 384000)
        return false;
    // Caps the count by the bytes present and halves it, so an odd last byte is dropped.
    const qsizetype count = std::min<qint64>(layout.dataSize, bytes.size() - layout.dataAt) / 2;
    samples.resize(count);
    for (qsizetype i = 0; i < count; ++i)
        samples[i] = qFromLittleEndian<qint16>(bytes.constData() + layout.dataAt + 2 * i);
    sampleRate = int(layout.rate);
    return true;
}

bool isWhole(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The header and the chunks before the data are small; a file claiming
    // more than a few kilobytes of them is not one of ours.
    const QByteArray head = f.read(4096);
    // With only 4096 bytes, a data chunk that starts later makes layoutOf fail.
    Layout layout;
    if (!layoutOf(head, layout))
        return false;
    // Accepts mono or stereo 16-bit PCM at 8 to 192 kHz whose block align matches the channel
    // count.
    const bool pcm16 = layout.format == 1 && (layout.channels == 1 || layout.channels == 2) && layout.bits == 16
        && layout.blockAlign == 2 * layout.channels && layout.rate >= 8000 && layout.rate <= 192000;
    // A whole file has a non-empty data chunk of whole frames, a RIFF size that matches the file
    // (2036 + 8 = 2044), and all of its data present.
    return pcm16 && layout.dataSize > 0 && layout.dataSize % layout.blockAlign == 0
        && qint64(layout.riffSize) + 8 == f.size() && layout.dataAt + layout.dataSize <= f.size();
}

}  // namespace WaveFile
