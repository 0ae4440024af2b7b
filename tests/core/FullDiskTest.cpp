// Saving on a full disk (a real 64 KiB tmpfs, filled): every writer of the
// program keeps the old file byte for byte and says it failed; with the
// space back, the same save goes through.

#include "core/CheckedSave.h"
#include "core/IniFile.h"
#include "core/WaveFile.h"
#include "support/SmallDisk.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kUserSettings = "[SET]\nNOW_ROSEN=銀座線\nNOW_EKI=渋谷\n\n[MyNotes]\nnote=the user's own words\n";

}  // namespace

TEST(FullDiskTest, TheSettingsFileKeepsEveryByteWhenTheCloseCannotWrite)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const QString path = disk.filePath(QStringLiteral("I_Quorel.ini"));
    put(path, kUserSettings);
    const QByteArray before = fileHash(path);
    disk.fill();
    {
        IniFile ini(SettingsLocation::at(path));
        ini.writeString(QStringLiteral("SET"), QStringLiteral("NOW_EKI"), QStringLiteral("表参道"));
    }  // the close writes here
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";

    disk.free();
    {
        IniFile ini(SettingsLocation::at(path));
        ini.writeString(QStringLiteral("SET"), QStringLiteral("NOW_EKI"), QStringLiteral("表参道"));
    }
    const QByteArray after = contents(path);
    EXPECT_TRUE(after.contains("NOW_EKI=表参道"));
    EXPECT_TRUE(after.contains("note=the user's own words"));
}

TEST(FullDiskTest, EveryWriterFailsWholeAndLeavesTheOldFile)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const QString text = disk.filePath(QStringLiteral("text.txt"));
    const QString wave = disk.filePath(QStringLiteral("voice.wav"));
    put(text, "old text");
    ASSERT_TRUE(WaveFile::writeMono16(wave, QVector<qint16>(100, 7), 22050));
    const QByteArray textBefore = fileHash(text);
    const QByteArray waveBefore = fileHash(wave);
    disk.fill();

    QString why;
    EXPECT_FALSE(saveWhole(text, "new text", &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(WaveFile::writeMono16(wave, QVector<qint16>(100, 9), 22050));
    {
        // Many small writes under the buffer: only the flush meets the full disk.
        CheckedSave save(text);
        ASSERT_TRUE(save.open());
        for (int i = 0; i < 10; ++i)
            save.write("0123456789");
        EXPECT_FALSE(save.commit());
    }
    EXPECT_EQ(fileHash(text), textBefore);
    EXPECT_EQ(fileHash(wave), waveBefore);

    disk.free();
    EXPECT_TRUE(saveWhole(text, "new text"));
    EXPECT_EQ(contents(text), "new text");
}
