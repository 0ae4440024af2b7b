// The one wave writer of the program and its tools: the bytes it lays down
// are the format's, little-endian on any host, and a write it cannot make
// says so.

#include "core/WaveFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(WaveFile, WritesEveryFieldLittleEndian)
{
    const QByteArray bytes = WaveFile::mono16Bytes({1, -2, 0x1234}, 44100);
    const QByteArray expected = QByteArray::fromHex("52494646"  // RIFF
                                                    "2a000000"  // 36 + 6 bytes of samples
                                                    "57415645"  // WAVE
                                                    "666d7420"  // "fmt "
                                                    "10000000"  // 16
                                                    "0100"
                                                    "0100"      // PCM, mono
                                                    "44ac0000"  // 44100 Hz
                                                    "88580100"  // 88200 bytes a second
                                                    "0200"
                                                    "1000"      // block of 2 bytes, 16 bits
                                                    "64617461"  // data
                                                    "06000000"  // 6 bytes
                                                    "0100"
                                                    "feff"
                                                    "3412");
    EXPECT_EQ(bytes.toHex(), expected.toHex());
}

TEST(WaveFile, AWriteThatCannotBeMadeSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("clip.wav"));
    ASSERT_TRUE(WaveFile::writeMono16(path, QVector<qint16>(2205, 100), 22050));
    EXPECT_EQ(WaveFile::lengthMsecs(path), 100);

    EXPECT_FALSE(WaveFile::writeMono16(dir.filePath(QStringLiteral("no/such/folder/clip.wav")), {1, 2}, 22050));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.wav")));
    EXPECT_FALSE(WaveFile::writeMono16(dir.filePath(QStringLiteral("taken.wav")), {1, 2}, 22050));
}

}  // namespace
