// The settings file reader and writer on files a user or an older copy of
// the program may have left: the save touches only the program's own keys.

#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One setting for the `write` helper, with the value given as UTF-8 text.
struct Written {
    const char* section;
    const char* key;
    const char* value;
};

// Each test gets a fresh temporary directory holding one settings file. `put` and `contents`
// handle raw bytes, so tests can compare line ends and encoding exactly.
class SettingsFileTest : public ::testing::Test {
protected:
    QString path() const { return QDir(dir.path()).filePath("I_Quorel.ini"); }

    void put(const QByteArray& bytes)
    {
        QFile file(path());
        // A failing ASSERT here only returns from `put`, not from the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray contents() const
    {
        QFile file(path());
        // An unreadable or missing file reads as an empty byte array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // All values go through one IniFile. The test looks at the file only after that object leaves
    // scope at the end of this helper.
    void write(std::initializer_list<Written> values)
    {
        IniFile ini(SettingsLocation::at(path()));
        for (const Written& w : values)
            ini.writeString(w.section, w.key, QString::fromUtf8(w.value));
    }

    // QTemporaryDir removes the directory and the settings file when the fixture is destroyed.
    QTemporaryDir dir;
};

}  // namespace

// A value opening with an unmatched quote is taken literally, quote included, and the keys after
// it still parse.
TEST_F(SettingsFileTest, AStrayQuoteCostsOnlyItsOwnKey)
{
    put("[SET]\nNOW_ROSEN=中野線\nNOW_EKI=\"中野\nS01=0\nS02=0\nLANGUAGE_E=1\n");
    {
        // This reader lives in its own block so it is gone before `write` opens the file again.
        IniFile ini(SettingsLocation::at(path()));
        EXPECT_EQ(ini.readString("SET", "NOW_EKI", "x"), "\"中野");
        EXPECT_FALSE(ini.readBool("SET", "S01", true));
        EXPECT_FALSE(ini.readBool("SET", "S02", true));
        EXPECT_TRUE(ini.readBool("SET", "LANGUAGE_E", false));
    }
    // Shutdown writes back what was read: the file does not change at all.
    write({{"SET", "NOW_EKI", "\"中野"}, {"SET", "S01", "0"}, {"SET", "S02", "0"}, {"SET", "LANGUAGE_E", "1"}});
    // Writing back identical values must leave every byte in place: the LF line ends and the
    // untouched NOW_ROSEN line too.
    EXPECT_EQ(contents(), QByteArray("[SET]\nNOW_ROSEN=中野線\nNOW_EKI=\"中野\nS01=0\nS02=0\nLANGUAGE_E=1\n"));
}

TEST_F(SettingsFileTest, TheSaveLeavesEveryOtherLineAsItWas)
{
    // CRLF line ends, a comment, a foreign section, a key spaced around '=', and a last line with
    // no line end.
    put("; kept by hand\r\n[OTHER]\r\nPATH=C:\\Quorel\\Train\r\nNOTE=a;b\r\n"
        "\r\n[SET]\r\nZ=last\r\nS01 = 1\r\nA=first\r\n\r\n[MORE]\r\nX=1");
    write({{"SET", "S01", "0"}, {"SET", "NOW_EKI", "渋谷"}, {"SET", "A", "first"}, {"MORE", "Y", "2"}});
    // The changed key keeps its spelling and the blank before '=', but loses the one after: "S01 =
    // 1" becomes "S01 =0". A new key goes at the end of its own section, before the blank line.
    // The unterminated last line gets CRLF, the file's own line end.
    EXPECT_EQ(contents(),
              QByteArray("; kept by hand\r\n[OTHER]\r\nPATH=C:\\Quorel\\Train\r\nNOTE=a;b\r\n"
                         "\r\n[SET]\r\nZ=last\r\nS01 =0\r\nA=first\r\nNOW_EKI=渋谷\r\n\r\n"
                         "[MORE]\r\nX=1\r\nY=2\r\n"));
    IniFile ini(SettingsLocation::at(path()));
    // A backslash or semicolon inside a value is neither an escape nor a comment.
    EXPECT_EQ(ini.readString("OTHER", "PATH", ""), "C:\\Quorel\\Train");
    EXPECT_EQ(ini.readString("OTHER", "NOTE", ""), "a;b");
}

// Section and key names match without regard to case. The first matching key wins for reading and
// writing, so s01 is rewritten and the later S01 stays. The second [SET] block still supplies S02.
TEST_F(SettingsFileTest, NamesMatchWithoutRegardToCaseAndTheFirstKeyCounts)
{
    put("[set]\ns01=0\nS01=1\n[SET]\nS02=0\n");
    {
        IniFile ini(SettingsLocation::at(path()));
        EXPECT_FALSE(ini.readBool("SET", "S01", true));
        EXPECT_FALSE(ini.readBool("SET", "S02", true));  // a section written twice reads as one
    }
    write({{"SET", "S01", "1"}});
    EXPECT_EQ(contents(), QByteArray("[set]\ns01=1\nS01=1\n[SET]\nS02=0\n"));
}

TEST_F(SettingsFileTest, AShiftJisFileKeepsItsStationAndItsEncoding)
{
    // The file is written in Shift_JIS; the reader must detect and decode it.
    QStringEncoder sjis("Shift_JIS");
    put(sjis(QStringLiteral("[SET]\r\nNOW_ROSEN=丸ノ内線\r\nNOW_EKI=中野坂上\r\n; 設定\r\n")));
    {
        IniFile ini(SettingsLocation::at(path()));
        EXPECT_EQ(ini.readString("SET", "NOW_ROSEN", ""), "丸ノ内線");
        EXPECT_EQ(ini.readString("SET", "NOW_EKI", ""), "中野坂上");
    }
    write({{"SET", "NOW_EKI", "新宿"}});
    QStringEncoder again("Shift_JIS");
    EXPECT_EQ(contents(),
              QByteArray(again(QStringLiteral("[SET]\r\nNOW_ROSEN=丸ノ内線\r\nNOW_EKI=新宿\r\n; 設定\r\n"))));

    // A file whose last character is cut is no UTF-8 either: written back, it reads the same.
    put(QByteArray("[SET]\r\nNOW_ROSEN=x\r\xe4\xb8\xb8\xe3\x83"));
    write({{"SET", "NOW_EKI", "　都庁前"}});
    {
        IniFile ini(SettingsLocation::at(path()));
        // A leading ideographic space survives the write and the read.
        EXPECT_EQ(ini.readString("SET", "NOW_EKI", ""), "　都庁前");
    }

    put(sjis(QStringLiteral("[SET]\r\nNOW_ROSEN=丸ノ内線\r\nNOW_EKI=新宿\r\n; 設定\r\n")));
    // A value Shift-JIS cannot hold turns the file into UTF-8, every text kept.
    write({{"SET", "NOW_EKI", "新宿 🚇"}});
    // Once converted, every line is UTF-8, including the untouched value and the comment.
    EXPECT_EQ(contents(), QByteArray("[SET]\r\nNOW_ROSEN=丸ノ内線\r\nNOW_EKI=新宿 🚇\r\n; 設定\r\n"));
}

TEST_F(SettingsFileTest, ValuesComeBackAsTheyWereWritten)
{
    const char* values[] = {
        "",  " leading and trailing ", "\"quoted\"", "'single'", "a=b", "a;b", "C:\\x\\y", "100%", "%2", "　都庁前",
        "\t"};
    // Each pass overwrites the same key in the same file, then reads it through a new IniFile.
    for (const char* value : values) {
        write({{"SET", "V", value}});
        IniFile ini(SettingsLocation::at(path()));
        EXPECT_EQ(ini.readString("SET", "V", "missing"), QString::fromUtf8(value)) << value;
    }
}

TEST_F(SettingsFileTest, JunkGivesDefaultsAndKeepsItsBytes)
{
    // The length is given because the literal holds a NUL byte, where the char-pointer constructor
    // would stop. Counted, the bytes come to 26.
    const QByteArray junk("\xff\xfe\x00garbage[[[=\n\x01\x02 S01 0\n\x80\x81", 26);
    put(junk);
    {
        IniFile ini(SettingsLocation::at(path()));
        // The " S01 0" line has no '=', so it is not a key and the default comes back.
        EXPECT_TRUE(ini.readBool("SET", "S01", true));
        EXPECT_EQ(ini.readString("SET", "NOW_EKI", "default"), "default");
    }
    write({{"SET", "S01", "0"}});
    // The original junk bytes stay as a prefix; the new setting is only added after them.
    EXPECT_TRUE(contents().startsWith(junk));
    IniFile ini(SettingsLocation::at(path()));
    EXPECT_FALSE(ini.readBool("SET", "S01", true));
}

TEST_F(SettingsFileTest, AMissingFileIsCreatedOnlyWhenWritten)
{
    {
        IniFile ini(SettingsLocation::at(path()));
        EXPECT_EQ(ini.readString("SET", "NOW_EKI", "x"), "x");
    }
    // Reading alone leaves no file behind.
    EXPECT_FALSE(QFile::exists(path()));
    write({{"SET", "NOW_ROSEN", "銀座線"}, {"SET", "S01", "1"}});
    // A new file gets its section header and LF line ends.
    EXPECT_EQ(contents(), QByteArray("[SET]\nNOW_ROSEN=銀座線\nS01=1\n"));
}
