#pragma once
// The little of the RIFF wave format the program and its tools need: a clip's
// length (for the silent end notice), levelling and trimming a rendering, and
// writing 16-bit mono PCM (the speech renderings and the generated platform
// sounds share this one writer).

#include <QByteArray>
#include <QString>
#include <QVector>

namespace WaveFile {

// The peak every rendered announcement is brought to (-3 dBFS).
constexpr double kSpeechPeak = 0.71;

// Milliseconds of sound in a PCM wave file; -1 when it is not one.
qint64 lengthMsecs(const QString& path);

// The whole file: the 44-byte header and the samples, little-endian.
QByteArray mono16Bytes(const QVector<qint16>& samples, int sampleRate);
// Writes it atomically; false (and the old file kept) when any of it fails.
bool writeMono16(const QString& path, const QVector<qint16>& samples, int sampleRate);

// Scales 16-bit samples so that the loudest reaches `peak` (0..1 of full
// scale): the synthesisers' levels differ by several dB.
void normalise(QVector<qint16>& samples, double peak);
// The same on a 16-bit PCM wave file, in place; false when it is not one.
bool normaliseFile(const QString& path, double peak);

// Cuts the quiet before the first and after the last sound of a 16-bit mono
// wave file down to the given lengths: the synthesisers pad every rendering
// with about half a second of each, which delays the first word and doubles
// the pause between two renderings played in turn. Other formats are left
// as they are; false when it is not a wave file.
bool trimSilenceFile(const QString& path, int keepLeadMsecs, int keepTailMsecs);

}  // namespace WaveFile
