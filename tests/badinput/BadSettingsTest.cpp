// Settings files a user, another program or a broken disk may leave, run
// through the whole program: start-up reads what it can, nothing else shows
// a box, the album stays inside its folder, and the close writes back the
// user's values and every other line as it was. And a program folder that
// cannot be written.

#include "BadInput.h"

#include "album/Album.h"
#include "core/IniFile.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <unistd.h>

using namespace badinput;

namespace {

QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The lines the close may change: the keys it writes, and the [SET] it may
// add. (A last line without a line end gets one when keys follow it.)
bool ownLine(const QByteArray& line)
{
    const QByteArray upper = line.trimmed().toUpper();
    return upper.startsWith("NOW_ROSEN") || upper.startsWith("NOW_EKI") || upper.startsWith("S01")
        || upper.startsWith("S02") || upper.startsWith("S08") || upper.startsWith("VOICE")
        || upper.startsWith("LANGUAGE_") || upper == "[SET]";
}

QList<QByteArray> otherLines(const QByteArray& bytes)
{
    QList<QByteArray> kept;
    for (QByteArray line : linesOf(bytes)) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!ownLine(line))
            kept << line;
    }
    return kept;
}

struct SettingsCase {
    const char* name;
    QByteArray file;
    bool s01;  // what the start-up read
    bool english;
    QString station;  // the current station after the start-up: one the database does not
                      // hold gives way to the first start's (here the database's first, A)
};

// A literal with NUL bytes in it, whole.
template <size_t N>
QByteArray nul(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

}  // namespace

TEST(BadSettings, DamagedOrHostileSettingsFilesCostAtMostTheirOwnKeys)
{
    QByteArray junk(65536, '\0');
    QRandomGenerator random(14);
    for (char& c : junk)
        c = char(random.bounded(256));
    const QByteArray keys = "[SET]\r\nNOW_ROSEN=L\r\nNOW_EKI=B\r\nS01=0\r\nLANGUAGE_E=1\r\n";
    const QVector<SettingsCase> cases = {
        {"binary junk", junk, true, false, "A"},
        {"binary junk, then the keys", junk + "\n" + keys, false, true, "B"},
        {"the keys, then 8 MB of comment lines",
         keys + QByteArray(8 << 20, ';').replace(QByteArray(4096, ';'), QByteArray(4095, ';') + "\n"), false, true,
         "B"},
        {"the keys, then one line of 8 MB", keys + QByteArray(8 << 20, 'x'), false, true, "B"},
        {"a stray quote", "[SET]\nNOW_ROSEN=L\nNOW_EKI=\"B\nS01=0\nLANGUAGE_E=1\n", false, true, "A"},
        {"quoted values", "[SET]\nNOW_ROSEN='L'\nNOW_EKI=\"B\"\nS01=\"0\"\nLANGUAGE_E='1'\n", false, true, "B"},
        {"a quote in a key", "[SET]\nNOW_\"EKI=x\nNOW_ROSEN=L\nNOW_EKI=B\nS01=0\nLANGUAGE_E=1\n", false, true, "B"},
        {"slashes", "[SET]\nNOW_ROSEN=L/..\nNOW_EKI=/etc/passwd\nS01=0\nLANGUAGE_E=1\n", false, true, "A"},
        {"backslashes", "[SET]\nNOW_ROSEN=L\\..\\..\nNOW_EKI=..\\..\\B\nS01=0\nLANGUAGE_E=1\n", false, true, "A"},
        {"dot-dot", "[SET]\nNOW_ROSEN=..\nNOW_EKI=../../..\nS01=0\nLANGUAGE_E=1\n[..]\n..=1\n", false, true, "A"},
        {"NUL in a value", nul("[SET]\nNOW_ROSEN=L\nNOW_EKI=B\0/../x\nS01=0\nLANGUAGE_E=1\n"), false, true, "A"},
        {"NUL in a key",
         nul("[SET]\nS0\0"
             "1=1\nS01=0\nNOW_ROSEN=L\nNOW_EKI=B\nLANGUAGE_E=1\n"),
         false, true, "B"},
        {"NUL in the section name", nul("[SET\0]\nS01=1\n[SET]\nS01=0\nLANGUAGE_E=1\nNOW_ROSEN=L\nNOW_EKI=B\n"), false,
         true, "B"},
        {"control characters", "[SET]\x1b\nNOW_ROSEN=L\x01\nNOW_EKI=B\x7f\nS01=\x02\nLANGUAGE_E=1\x03\n", true, false,
         "A"},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        StationFixture fixture;
        buildNetwork(fixture);
        writeFile(fixture.path("I_Quorel.ini"), c.file);
        ProgramRun run(fixture);
        bool checked = false;
        run.onStarted = [&](Program& p) {
            TMainForm1& m = *p.MainForm1;
            EXPECT_EQ(m.S01.checked(), c.s01);
            EXPECT_EQ(m.S05.checked(), c.english);
            EXPECT_EQ(m.currentStation, c.station);
            // Whatever the keys hold, the album stays two folders below Picture.
            const QString picture = fixture.folder() + "/Picture/";
            EXPECT_TRUE(m.album->folder().startsWith(picture)) << m.album->folder().toStdString();
            EXPECT_EQ(m.album->folder().mid(picture.size()).count('/'), 1) << m.album->folder().toStdString();
            checked = true;
        };
        const Outcome o = run.run();
        EXPECT_TRUE(checked);
        EXPECT_TRUE(o.boxes.isEmpty()) << o.summary().toStdString();
        EXPECT_TRUE(o.goodTrainHalted);
        // The close wrote the user's choices back, and left every other line.
        {
            IniFile ini(SettingsLocation::at(fixture.path("I_Quorel.ini")));
            EXPECT_EQ(ini.readString("SET", "NOW_ROSEN", ""), "G");
            EXPECT_EQ(ini.readString("SET", "NOW_EKI", ""), "G1");
            EXPECT_EQ(ini.readBool("SET", "S01", !c.s01), c.s01);
            EXPECT_EQ(ini.readBool("SET", "LANGUAGE_E", !c.english), c.english);
        }
        EXPECT_TRUE(otherLines(o.settings) == otherLines(c.file));
    }
}

// An installed program: nobody may write its folder, its database or its
// settings file. It runs as usual; the settings go to the user's
// configuration folder and the pictures added to the user's data folder,
// and nothing beside the program changes. Run as root, the test runs its
// second half as the user nobody, for whom the permissions hold.
TEST(BadSettings, AReadOnlyProgramFolderKeepsTheUsersChoicesAndPictures)
{
    StationFixture fixture;
    buildNetwork(fixture);
    writeFile(fixture.path("I_Quorel.ini"), kSettings);
    writeFile(fixture.path("photo.jpg"), QByteArray("\xFF\xD8 a photo", 10));
    QTemporaryDir home;
    const QStringList folders = {fixture.folder(), fixture.path("Train"), fixture.path("Train/Door"),
                                 fixture.path("Sound")};
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto enterable = readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    for (const QString& folder : folders) {
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            QFile::setPermissions(QDir(folder).filePath(name), readOnly);
        QFile::setPermissions(folder, enterable);
    }
    QFile::setPermissions(home.path(), enterable | QFileDevice::WriteOwner);
    const QByteArray database = readFile(fixture.path("network.db"));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUOREL_READONLY_CHILD", fixture.folder());
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CACHE_HOME", home.path() + "/cache");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList arguments = {"--gtest_filter=BadSettings.ReadOnlyProgramFolderChild"};
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(qPrintable(home.path()), 65534, 65534), 0);
        child.start("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", self} + arguments);
    } else {
        child.start(self, arguments);
    }
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();

    // Nothing beside the program changed.
    EXPECT_EQ(readFile(fixture.path("I_Quorel.ini")), kSettings);
    EXPECT_EQ(readFile(fixture.path("network.db")), database);
    EXPECT_FALSE(QFileInfo::exists(fixture.path("Picture")));
    // The user's copies.
    EXPECT_EQ(readFile(home.path() + "/config/quorel-tests/I_Quorel.ini"), settingsAtG1());
    EXPECT_TRUE(QFileInfo::exists(home.path() + "/data/quorel-tests/Picture/G/G1/photo.jpg"));
    for (const QString& folder : folders)
        QFile::setPermissions(folder, enterable | QFileDevice::WriteOwner);
}

// The half run as the user: skipped unless started by the test above.
TEST(BadSettings, ReadOnlyProgramFolderChild)
{
    const QString folder = qEnvironmentVariable("QUOREL_READONLY_CHILD");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by AReadOnlyProgramFolderKeepsTheUsersChoicesAndPictures";
    ASSERT_FALSE(QFileInfo(folder).isWritable());
    ProgramRun run(folder);
    const Outcome o = run.run();
    EXPECT_TRUE(o.boxes.isEmpty()) << o.summary().toStdString();
    EXPECT_TRUE(o.goodStationShown);
    EXPECT_TRUE(o.goodTrainHalted);
    EXPECT_EQ(o.settings, kSettings);  // the file beside the program, unchanged
    // A picture added at G1 goes to the user's data folder.
    album::Album& album = *run.program()->MainForm1->album;
    EXPECT_EQ(album.add({folder + "/photo.jpg"}).copied, 1);
    EXPECT_EQ(album.fileNames(), QStringList{"photo.jpg"});
}
